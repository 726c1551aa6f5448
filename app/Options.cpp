#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace qorvin_app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = static_cast<T>(std::strtod(text.c_str(), &end));
    return end && *end == '\0';
  } else {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  }
}

}  // namespace

std::string HelpText() {
  return R"(Usage: qorvin [options]

Runs the game. Without --headless it opens a window; --headless runs without one on a
deterministic clock at 60 frames per second of game time, as fast as the machine allows.

Options:
  --headless              run without a window on the deterministic clock
  --frames N              stop after N frames (quits as closing the app would)
  --seconds S             stop after S seconds of the clock (quits as closing the app would)
  --script FILE           play scripted input: one JSON object per line with "at" (seconds of the
                          runner's clock since start) and one action:
                            {"at": 1.0, "tap": "PlayButton"}      tap the active button with that
                                                                  name or path from the scene root
                            {"at": 2.0, "joystick": [0.0, 1.0]}   hold the joystick at (h, v)
                            {"at": 3.0, "release": true}          let the joystick go
                            {"at": 4.0, "pause": true}            send the app to the background
                            {"at": 9.0, "resume": true}           bring it back
                            {"at": 10.0, "quit": true}            quit
  --data-dir DIR          folder for the store (prefs.db) and the event journal
                          (default: $XDG_DATA_HOME/qorvin, or ~/.local/share/qorvin)
  --resources DIR         folder of the game's resources (default: the installed resources)
  --seed N                seed of the random source
  --api-base ORIGIN       origin of the games API, e.g. http://127.0.0.1:8080 (replaces the shipped one)
  --ads SPEC              simulated ad network, e.g. fill=1,latency=0.5,length=5,reward=1,revenue=0.01,
                          network=SimNet,country=US (see the ad stand-in for every key)
  --developer-build       run as a developer build (test build: logs stay on)
  --screenshot FILE       write the frame drawn at --screenshot-at seconds of game time to a PNG
  --screenshot-at S       when to take the screenshot (default 1)
  --trace FILE            write a trace of the run to FILE, one JSON object per line (for tests and tools)
  --help                  show this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--developer-build") {
      o.developerBuild = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number, not '" + v + "'", std::nullopt;
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || s < 0) return error = "--seconds needs a number, not '" + v + "'", std::nullopt;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s)) return error = "--seed needs a whole number, not '" + v + "'", std::nullopt;
      o.seed = s;
    } else if (a == "--screenshot-at") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || s < 0) return error = "--screenshot-at needs a number, not '" + v + "'", std::nullopt;
      o.screenshotAt = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(o.resourcesDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--api-base") {
      if (!value(o.apiBase)) return std::nullopt;
    } else if (a == "--ads") {
      if (!value(o.ads)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(o.trace)) return std::nullopt;
      if (o.trace.empty()) return error = "--trace needs a file name", std::nullopt;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace qorvin_app
