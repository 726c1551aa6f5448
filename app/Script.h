#pragma once
// Scripted input for headless and window runs: one JSON object per line.

#include <optional>
#include <string>
#include <vector>

namespace qorvin_app {

struct ScriptAction {
  enum class Kind { Tap, Joystick, Release, Pause, Resume, Quit, WalkTo, Dump, Pointer, AimAt, Type, Screenshot };
  double at = 0;
  Kind kind = Kind::Tap;
  std::string name;  // tap, dump, walkTo an object, aimAt: a name or the end of a hierarchy path; screenshot: a file
  float h = 0, v = 0;
  // type: what is typed into the input field named name; replace: its text is erased first, key by key.
  std::string text;
  bool replace = false;
  // walkTo a world point on the ground plane (name empty).
  bool toPoint = false;
  float x = 0, z = 0;
  // pointer: screen pixels, bottom-left origin.
  float px = 0, py = 0;
  float within = 0.5f;  // walkTo: arrival distance on the ground plane
  double timeout = 20;  // walkTo: seconds of the runner's clock
  int line = 0;

  // How logs name the walk's target: the object's name or "[x, z]".
  std::string Target() const;
};

// Longest script line and script file read.
inline constexpr size_t kMaxScriptLine = 64 * 1024;
inline constexpr size_t kMaxScriptFile = 16 * 1024 * 1024;

// Reads a script; on a bad line returns nullopt with the line number in error.
std::optional<std::vector<ScriptAction>> ParseScript(const std::string& text, std::string& error);
std::optional<std::vector<ScriptAction>> LoadScript(const std::string& file, std::string& error);

}  // namespace qorvin_app
