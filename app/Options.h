#pragma once
// Command-line options of the qorvin executable.

#include <optional>
#include <string>
#include <vector>

namespace qorvin_app {

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string dataDir;
  std::string resourcesDir;
  std::optional<unsigned long> seed;
  std::string script;
  std::string apiBase;
  std::string ads;
  bool developerBuild = false;
  std::string screenshot;
  std::optional<double> screenshotAt;
  std::string trace;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();
// Why a --resources folder cannot be used (missing, a file, no ProjectSettings.json), or nothing when it can.
std::optional<std::string> CheckResourcesDir(const std::string& dir);

}  // namespace qorvin_app
