/*
 * Reads the --ads text into settings and writes settings back in the same form. Parse splits at
 * commas, then at the first '=', and checks each value against its key's range, working on a copy
 * that replaces the caller's settings only once the whole text has passed. HelpText prints the
 * defaults through ToText, which shares its geography words with Parse through GeographyText. A
 * new key has to be added to Parse, kKnown, ToText and HelpText alike.
 */
#include "platform/sdk/AdNetworkSettings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/Strings.h"

namespace platform {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: tolower is undefined for negative values, which plain char
  // can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ReadNumber(std::string_view text, double& out) {
  // strtod needs a terminated string, and a view into the middle of the --ads text does not end
  // where its item does.
  const std::string copy(text);
  if (copy.empty()) return false;
  char* end = nullptr;
  // strtod reports a range error only through errno and never resets it, so an older error would
  // otherwise be taken for this call's.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // The end check refuses trailing text such as "5s"; isfinite refuses "inf" and "nan", which
  // strtod itself accepts. On failure out keeps its value.
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

constexpr const char* kKnown = "fill, latency, length, drop, reward, revenue, network, country, geo, refresh, seed";

}  // namespace

bool AdNetworkSettings::Parse(std::string_view text, AdNetworkSettings& settings, std::string& error) {
  // Starting from the caller's values keeps every setting the text does not name, autoClose among
  // them, and lets a failure halfway through leave settings unchanged.
  AdNetworkSettings parsed = settings;
  auto fail = [&](const std::string& why) {
    error = "--ads: " + why;
    return false;
  };
  text = Trim(text);
  if (text.empty())
    return fail("empty value; expected key=value pairs separated by commas (" + std::string(kKnown) + ")");
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view item =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    // One past the end stops the loop after the last item. A trailing comma instead leaves start
    // equal to the size, so "fill=1," goes round once more and fails on an empty item.
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) return fail("empty item in '" + std::string(text) + "'");
    // Only the first '=' splits, so a value may hold others: "network=a=b" names the network
    // "a=b". A comma cannot be part of a value, since items are cut there first.
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) return fail("'" + std::string(item) + "' is not key=value");
    const std::string key = Lower(Trim(item.substr(0, eq)));
    const std::string_view value = Trim(item.substr(eq + 1));
    if (value.empty()) return fail("'" + key + "' has no value");
    double number = 0;
    // Tried for every key, but a failure counts only in the numeric branches, which test isNumber
    // before they look at number. A key given twice keeps its last value.
    const bool isNumber = ReadNumber(value, number);
    if (key == "fill") {
      if (!isNumber || number < 0 || number > 1)
        return fail("fill must be a number from 0 to 1, got '" + std::string(value) + "'");
      parsed.fillRate = number;
    } else if (key == "latency") {
      if (!isNumber || number < 0) return fail("latency must be seconds (0 or more), got '" + std::string(value) + "'");
      parsed.loadLatency = number;
    } else if (key == "length") {
      if (!isNumber || number <= 0) return fail("length must be seconds above 0, got '" + std::string(value) + "'");
      parsed.adLength = number;
    } else if (key == "drop") {
      if (!isNumber || number < 0 || number > 1)
        return fail("drop must be a number from 0 to 1, got '" + std::string(value) + "'");
      parsed.dropRate = number;
    } else if (key == "refresh") {
      if (!isNumber || number <= 0) return fail("refresh must be seconds above 0, got '" + std::string(value) + "'");
      parsed.bannerRefresh = number;
    } else if (key == "revenue") {
      if (!isNumber || number < 0)
        return fail("revenue must be USD per impression (0 or more), got '" + std::string(value) + "'");
      parsed.revenue = number;
    } else if (key == "reward") {
      const std::string flag = Lower(value);
      if (flag == "yes" || flag == "true" || flag == "1")
        parsed.grantReward = true;
      else if (flag == "no" || flag == "false" || flag == "0")
        parsed.grantReward = false;
      else
        return fail("reward must be yes or no, got '" + std::string(value) + "'");
    } else if (key == "network") {
      parsed.networkName = std::string(value);
    } else if (key == "country") {
      if (value.size() != 2 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
          !std::isalpha(static_cast<unsigned char>(value[1])))
        return fail("country must be two letters, got '" + std::string(value) + "'");
      // Stored in upper case whatever was typed: "us" becomes "US".
      parsed.countryCode = {static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))),
                            static_cast<char>(std::toupper(static_cast<unsigned char>(value[1])))};
    } else if (key == "geo") {
      const std::string geo = Lower(value);
      if (geo == "gdpr")
        parsed.geography = ConsentFlowUserGeography::Gdpr;
      else if (geo == "other")
        parsed.geography = ConsentFlowUserGeography::Other;
      else if (geo == "unknown")
        parsed.geography = ConsentFlowUserGeography::Unknown;
      else
        return fail("geo must be gdpr, other or unknown, got '" + std::string(value) + "'");
    } else if (key == "seed") {
      // The range check comes before the cast because converting a double outside uint32_t's range
      // is undefined. 4294967295 is the largest seed taken; 1.5 fails the floor test.
      if (!isNumber || number < 0 || number > 4294967295.0 || number != std::floor(number))
        return fail("seed must be a whole number, got '" + std::string(value) + "'");
      parsed.seed = static_cast<uint32_t>(number);
    } else {
      return fail("unknown setting '" + key + "' (known: " + kKnown + ")");
    }
  }
  // Reached only when every item was accepted; error is cleared so that no message from an earlier
  // call lingers.
  settings = parsed;
  error.clear();
  return true;
}

std::string AdNetworkSettings::HelpText() {
  // A fresh object carries the member initializers, so the defaults shown follow the header
  // without being repeated here.
  const AdNetworkSettings d;
  std::ostringstream out;
  out << "  --ads KEY=VALUE[,KEY=VALUE...]  settings of the simulated ad network (default: " << d.ToText() << ")\n"
      << "      fill=0..1        share of ad loads and bids that get an ad\n"
      << "      latency=SECONDS  time from a load or bid to its answer\n"
      << "      length=SECONDS   how long a full-screen ad shows\n"
      << "      drop=0..1        share of full-screen shows the network swallows: no display, failure or close\n"
      << "      reward=yes|no    whether a rewarded ad watched to its end grants its reward\n"
      << "      revenue=USD      revenue paid per impression\n"
      << "      network=NAME     ad network named in the ad information\n"
      << "      country=CC       two-letter country code of the SDK configuration\n"
      << "      geo=gdpr|other|unknown  consent geography of the SDK configuration\n"
      << "      refresh=SECONDS  time between banner reloads\n"
      << "      seed=N           seed of the network's random draws\n";
  return out.str();
}

std::string AdNetworkSettings::ToText() const {
  std::ostringstream out;
  // Default stream formatting drops needless zeros, so 5.0 prints as length=5 and 0.002 stays as
  // it is. The keys and the yes/no words are ones Parse accepts; autoClose is left out because it
  // has no key.
  out << "fill=" << fillRate << ",latency=" << loadLatency << ",length=" << adLength << ",drop=" << dropRate
      << ",reward=" << (grantReward ? "yes" : "no") << ",revenue=" << revenue << ",network=" << networkName
      << ",country=" << countryCode << ",geo=" << GeographyText(geography) << ",refresh=" << bannerRefresh
      << ",seed=" << seed;
  return out.str();
}

const char* GeographyText(ConsentFlowUserGeography geography) {
  // Without a default case, compilers can warn when an enumerator is not handled; the return after
  // the switch serves values outside the enumeration.
  switch (geography) {
    case ConsentFlowUserGeography::Gdpr:
      return "gdpr";
    case ConsentFlowUserGeography::Other:
      return "other";
    case ConsentFlowUserGeography::Unknown:
      return "unknown";
  }
  return "unknown";
}

}  // namespace platform
