/*
 * Turns the command line into an Options value, or into one message saying which argument was
 * refused and why. ParseOptions walks the arguments once, pulling values through small lambdas
 * that share its index and error text; numbers go on to ParseNumber and the API origin to
 * IsHttpOrigin. The first bad argument ends the parse with no Options at all. Parsing does not
 * touch the disk: CheckResourcesDir is the separate step that looks at the resources folder.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace qorvin_app {
namespace {

// OutOfRange is kept apart from Bad so that a well-formed number that is too large gets its own
// message.
enum class Parsed { Ok, Bad, OutOfRange };

// Accepts a number only when it fills the whole text, so "12x" is Bad. Floating types go through
// strtod, integers through from_chars.
template <class T>
Parsed ParseNumber(const std::string& text, T& out) {
  // strtod skips leading blanks and leaves end on the terminator for an empty text, which would
  // then pass as 0, so both are refused before it runs.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return Parsed::Bad;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0') return Parsed::Bad;
    // Overflow such as "1e999" gives infinity with ERANGE. Underflow may set ERANGE too, but its
    // tiny result is finite and is accepted.
    if (errno == ERANGE && std::isinf(d)) return Parsed::OutOfRange;
    if (!std::isfinite(d)) return Parsed::Bad;  // "nan", "inf": a run bound must be a real time
    out = static_cast<T>(d);
    return Parsed::Ok;
  } else {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // Must precede the range test: from_chars moves ptr past all the digits even when they
    // overflow, so "99999999999999999999" is OutOfRange while the same digits followed by "x" are
    // Bad.
    if (r.ptr != text.data() + text.size()) return Parsed::Bad;
    if (r.ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
    return r.ec == std::errc() ? Parsed::Ok : Parsed::Bad;
  }
}

// scheme://host[:port] with nothing after it: the games API paths go right after the origin.
bool IsHttpOrigin(const std::string& text) {
  static const std::regex origin(
      R"(^https?://(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)(:([0-9]{1,5}))?$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(text, m, origin)) return false;
  if (m[4].matched) {
    // The pattern allows at most five digits, so stol cannot overflow; "0" and "70000" match the
    // pattern and are refused by the range test.
    const long port = std::stol(m[4].str());
    if (port < 1 || port > 65535) return false;
  }
  return true;
}

}  // namespace

// A raw literal: line breaks and columns reach the user as typed, and a closing parenthesis
// directly followed by a double quote would end it early. The --ads text comes from
// ModulesHelpText instead.
std::string HelpText() {
  return R"(Usage: qorvin [options]

Runs the game. Without --headless it opens a window; --headless runs without one on a
deterministic clock at 60 frames per second of game time, as fast as the machine allows.

Options:
  --headless              run without a window on the deterministic clock
  --frames N              stop after N frames (quits as closing the app would)
  --seconds S             stop after S seconds of the clock (quits as closing the app would)
  --script FILE           play scripted input: one JSON object per line with "at" (seconds of the
                          runner's clock since the run started: the deterministic clock headless, real
                          time in a window, background time included in both) and one action:
                            {"at": 1.0, "tap": "PlayButton"}      tap the top-most active button whose
                                                                  name, or path ending ("Menu/bPlay"),
                                                                  matches, at its centre, as a finger
                                                                  would: refused when something covers
                                                                  it there (a popup, an ad) or it is off
                                                                  screen; "AdClose" taps the close
                                                                  button of the full-screen ad
                            {"at": 2.0, "joystick": [0.0, 1.0]}   hold the joystick at (h, v)
                            {"at": 3.0, "release": true}          let the joystick go
                            {"at": 4.0, "walkTo": "Exit", "within": 0.5, "timeout": 20}
                                                                  steer the player (whatever its tag)
                                                                  with the joystick to an object, or
                                                                  to [x, z] on the ground; the lines
                                                                  after it wait until it arrives or
                                                                  times out (a route is a list of them)
                            {"at": 4.5, "type": "pwdInput", "text": "abc"}
                                                                  type the text into the active input
                                                                  field of that name; with
                                                                  "replace": true, erase its text first
                            {"at": 5.0, "dump": "Player"}         write the object to the --trace file
                            {"at": 5.5, "pointer": [540, 960]}    put the pointer at screen pixels
                                                                  (bottom-left origin)
                            {"at": 5.5, "aimAt": "Target"}        keep the pointer on an object's
                                                                  screen point through the main camera
                                                                  until the next pointer or aimAt
                            {"at": 6.0, "pause": true}            send the app to the background
                            {"at": 9.0, "resume": true}           bring it back
                            {"at": 9.5, "screenshot": "a.png"}    write the frame drawn then to a PNG
                                                                  (window runs; as many as wanted)
                            {"at": 10.0, "quit": true}            quit
  --data-dir DIR          folder for the store (prefs.db) and the event journal
                          (default: $XDG_DATA_HOME/qorvin, or ~/.local/share/qorvin); one copy of the
                          game at a time uses a data folder
  --resources DIR         folder of the game's resources, holding ProjectSettings.json
                          (default: the installed resources)
  --seed N                seed of the random source
  --api-base ORIGIN       origin of the games API, e.g. http://127.0.0.1:8080 (replaces the shipped one)
  --developer-build       run as a developer build (test build: logs stay on)
  --screenshot FILE       write the frame drawn at --screenshot-at seconds of game time to a PNG (window
                          runs only; the run goes on afterwards: bound it with --frames or --seconds)
  --screenshot-at S       when to take the screenshot (default 1)
  --trace FILE            write a trace of the run to FILE, one JSON object per line (for tests and tools)
  --help                  show this text
)";
}

// args must not hold the program name, since any word that is not a known option is refused. A
// repeated option overwrites the earlier value, so "--frames 5 --frames 9" stops after 9.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--trace --headless" names a file
    // "--headless". Moving i here keeps the loop from reading the value as an option; a still
    // refers to the option itself, so later messages name it.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // A number option: the option is named in every refusal.
    auto number = [&](auto& out, const char* what, bool negativeOk) {
      if (!value(v)) return false;
      switch (ParseNumber(v, out)) {
        case Parsed::OutOfRange:
          error = a + " is out of range: '" + v + "'";
          return false;
        case Parsed::Bad:
          error = a + " needs " + what + ", not '" + v + "'";
          return false;
        case Parsed::Ok:
          break;
      }
      // Only a signed target, double included, can hold a negative. The unsigned --seed skips this
      // test, and from_chars has already refused its minus sign, so "--seed -1" fails as Bad.
      if constexpr (std::is_signed_v<std::remove_reference_t<decltype(out)>>)
        if (!negativeOk && out < 0) return error = a + " needs " + what + ", not '" + v + "'", false;
      return true;
    };
    // Stricter than value: an empty argument is refused too. Options that give an empty value
    // their own treatment call value directly.
    auto text = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) return error = a + " needs a value, not an empty text", false;
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later on the command line still fails the
      // whole parse.
      o.help = true;
    } else if (a == "--developer-build") {
      o.developerBuild = true;
    } else if (a == "--frames") {
      // Read into a local first, so the optional is set only by a good value. Zero is allowed and
      // differs from unset: RunHeadless then stops before its first frame.
      long n = 0;
      if (!number(n, "a whole number", false)) return std::nullopt;
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!number(s, "a number of seconds", false)) return std::nullopt;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long s = 0;
      if (!number(s, "a whole number", true)) return std::nullopt;
      o.seed = s;
    } else if (a == "--screenshot-at") {
      double s = 0;
      if (!number(s, "a number of seconds", false)) return std::nullopt;
      o.screenshotAt = s;
    } else if (a == "--data-dir") {
      if (!text(o.dataDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!text(o.resourcesDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!text(o.script)) return std::nullopt;
    } else if (a == "--api-base") {
      if (!value(o.apiBase)) return std::nullopt;
      // An empty value ends up here as well and is refused by the pattern.
      if (!IsHttpOrigin(o.apiBase))
        return error = "--api-base needs an http or https origin such as http://127.0.0.1:8080 (no path), not '" +
                       o.apiBase + "'",
               std::nullopt;
    } else if (a == "--ads") {
      // May be empty, which ConfigureModules treats like a missing --ads; the form of the value is
      // checked there, not here.
      if (!value(o.ads)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!text(o.screenshot)) return std::nullopt;
    } else if (a == "--trace") {
      if (!text(o.trace)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

// Tests run from the general to the particular, so the message names the first thing that is
// wrong.
std::optional<std::string> CheckResourcesDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload reports failure in its result instead of throwing. It follows symbolic
  // links, so a link to a folder counts as a folder.
  const auto status = fs::status(dir, ec);
  if (!fs::exists(status)) return "--resources: there is no folder '" + dir + "'";
  if (!fs::is_directory(status)) return "--resources: '" + dir + "' is a file, not a folder";
  if (!fs::is_regular_file(fs::path(dir) / "ProjectSettings.json", ec))
    return "--resources: the folder '" + dir + "' has no ProjectSettings.json";
  return std::nullopt;
}

}  // namespace qorvin_app
