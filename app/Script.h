#pragma once
// Scripted input for headless runs: one JSON object per line.

#include <optional>
#include <string>
#include <vector>

namespace qorvin_app {

struct ScriptAction {
  enum class Kind { Tap, Joystick, Release, Pause, Resume, Quit };
  double at = 0;
  Kind kind = Kind::Tap;
  std::string name;
  float h = 0, v = 0;
  int line = 0;
};

// Reads a script; on a bad line returns nullopt with the line number in error.
std::optional<std::vector<ScriptAction>> ParseScript(const std::string& text, std::string& error);
std::optional<std::vector<ScriptAction>> LoadScript(const std::string& file, std::string& error);

}  // namespace qorvin_app
