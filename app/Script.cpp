/*
 * Reads a script file into a time-ordered list of actions for ScriptPlayer. LoadScript bounds and
 * reads the file, then ParseScript checks it line by line. The first bad line rejects the whole
 * script, so a run never starts on half of one.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qorvin_app {
namespace {

// The type test must come first: get<double> throws on a string or a boolean, and the callers are
// outside the try block.
bool Finite(const nlohmann::json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Streams print six significant digits and drop trailing zeros, so a float 0.1 widened to double
// still shows as "0.1".
std::string Short(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

std::string ScriptAction::Target() const { return toPoint ? "[" + Short(x) + ", " + Short(z) + "]" : name; }

std::optional<std::vector<ScriptAction>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptAction> out;
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    // Steps over the newline; when the last line has none, this passes the end of the text and
    // stops the loop.
    start = end + 1;
    // Blank lines count too, so the number in a message matches an editor's.
    ++number;
    const std::string where = "script line " + std::to_string(number) + ": ";
    if (line.size() > kMaxScriptLine)
      return error = where + "longer than " + std::to_string(kMaxScriptLine / 1024) + " KiB", std::nullopt;
    // The JSON parser takes a NUL between tokens as the end of input, which would hide the rest of
    // the line.
    if (line.find('\0') != std::string_view::npos) return error = where + "holds a NUL byte", std::nullopt;
    // "\r" is in the set so that blank lines of a CRLF file are skipped as well.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::out_of_range&) {
      // The specific type has to be caught before its base class; "1e999" lands here.
      return error = where + "a number is out of range", std::nullopt;
    } catch (const nlohmann::json::exception&) {
      return error = where + "not a JSON object", std::nullopt;
    }
    if (!j.is_object()) return error = where + "not a JSON object", std::nullopt;
    auto at = j.find("at");
    if (at == j.end() || !Finite(*at) || at->get<double>() < 0)
      return error = where + "needs \"at\" (seconds since start)", std::nullopt;
    ScriptAction a;
    a.at = at->get<double>();
    a.line = number;
    // Counts the action keys found. A line with both "tap" and "quit" reaches 2, one with only a
    // misspelt action stays at 0, and both are refused at the end.
    int actions = 0;
    const std::pair<const char*, ScriptAction::Kind> named[] = {
        {"tap", ScriptAction::Kind::Tap}, {"dump", ScriptAction::Kind::Dump}, {"aimAt", ScriptAction::Kind::AimAt}};
    for (const auto& [key, kind] : named) {
      if (auto t = j.find(key); t != j.end()) {
        if (!t->is_string() || t->get<std::string>().empty())
          return error = where + "\"" + key + "\" needs an object name or path", std::nullopt;
        a.kind = kind;
        a.name = t->get<std::string>();
        ++actions;
      }
    }
    if (auto t = j.find("type"); t != j.end()) {
      auto typed = j.find("text");
      // The field name must not be empty, but the text may be: with "replace" such a line only
      // erases.
      if (!t->is_string() || t->get<std::string>().empty() || typed == j.end() || !typed->is_string())
        return error = where + "\"type\" needs an input field's name and a \"text\"", std::nullopt;
      a.kind = ScriptAction::Kind::Type;
      a.name = t->get<std::string>();
      a.text = typed->get<std::string>();
      if (auto r = j.find("replace"); r != j.end()) {
        if (!r->is_boolean()) return error = where + "\"replace\" must be true or false", std::nullopt;
        a.replace = r->get<bool>();
      }
      ++actions;
    } else {
      for (const char* key : {"text", "replace"})
        if (j.contains(key)) return error = where + "\"" + key + "\" belongs to \"type\"", std::nullopt;
    }
    if (auto s = j.find("screenshot"); s != j.end()) {
      if (!s->is_string() || s->get<std::string>().empty())
        return error = where + "\"screenshot\" needs a PNG file name", std::nullopt;
      a.kind = ScriptAction::Kind::Screenshot;
      a.name = s->get<std::string>();
      ++actions;
    }
    if (auto s = j.find("joystick"); s != j.end()) {
      if (!s->is_array() || s->size() != 2 || !Finite((*s)[0]) || !Finite((*s)[1]))
        return error = where + "\"joystick\" needs [horizontal, vertical]", std::nullopt;
      a.kind = ScriptAction::Kind::Joystick;
      a.h = (*s)[0].get<float>();
      a.v = (*s)[1].get<float>();
      ++actions;
    }
    if (auto p = j.find("pointer"); p != j.end()) {
      if (!p->is_array() || p->size() != 2 || !Finite((*p)[0]) || !Finite((*p)[1]))
        return error = where + "\"pointer\" needs [x, y] in screen pixels", std::nullopt;
      a.kind = ScriptAction::Kind::Pointer;
      a.px = (*p)[0].get<float>();
      a.py = (*p)[1].get<float>();
      ++actions;
    }
    if (auto w = j.find("walkTo"); w != j.end()) {
      a.kind = ScriptAction::Kind::WalkTo;
      if (w->is_string() && !w->get<std::string>().empty()) {
        a.name = w->get<std::string>();
      } else if (w->is_array() && w->size() == 2 && Finite((*w)[0]) && Finite((*w)[1])) {
        a.toPoint = true;
        a.x = (*w)[0].get<float>();
        a.z = (*w)[1].get<float>();
      } else {
        return error = where + "\"walkTo\" needs an object name or path, or [x, z]", std::nullopt;
      }
      ++actions;
    }
    // Runs after the walkTo block, which sets kind, and before the flags, which may overwrite it.
    // Without these keys the defaults of 0.5 and 20 stand.
    for (const char* key : {"within", "timeout"}) {
      auto f = j.find(key);
      if (f == j.end()) continue;
      if (a.kind != ScriptAction::Kind::WalkTo || actions != 1)
        return error = where + "\"" + key + "\" belongs to \"walkTo\"", std::nullopt;
      if (!Finite(*f) || f->get<double>() <= 0)
        return error = where + "\"" + key + "\" needs a positive number", std::nullopt;
      if (std::string_view(key) == "within")
        a.within = f->get<float>();
      else
        a.timeout = f->get<double>();
    }
    const std::pair<const char*, ScriptAction::Kind> flags[] = {{"release", ScriptAction::Kind::Release},
                                                                {"pause", ScriptAction::Kind::Pause},
                                                                {"resume", ScriptAction::Kind::Resume},
                                                                {"quit", ScriptAction::Kind::Quit}};
    for (const auto& [key, kind] : flags) {
      if (auto f = j.find(key); f != j.end()) {
        // False is refused rather than ignored, so "quit": false cannot pass as a line that does
        // nothing.
        if (!f->is_boolean() || !f->get<bool>()) return error = where + "\"" + key + "\" must be true", std::nullopt;
        a.kind = kind;
        ++actions;
      }
    }
    if (actions != 1) return error = where + "needs exactly one known action", std::nullopt;
    // TakeDue stops at the first line not yet due, so it relies on the sort below: lines written
    // at 5 and then 1 play as 1, 5.
    out.push_back(a);
  }
  // In time order whatever the order written; lines of the same moment keep theirs.
  std::stable_sort(out.begin(), out.end(), [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
  return out;
}

std::optional<std::vector<ScriptAction>> LoadScript(const std::string& file, std::string& error) {
  std::error_code ec;
  // Opening a folder as a stream can succeed and fail only on reading, hence the early test. A
  // missing file gives false here and is reported by the open below.
  if (std::filesystem::is_directory(file, ec))
    return error = "--script names a folder, not a script file: '" + file + "'", std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read script '" + file + "'", std::nullopt;
  std::string text;
  char buffer[64 * 1024];
  // The last, short read sets the fail state yet delivers bytes, so gcount decides: 100 KiB
  // arrives as 64, then 36, then nothing.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each block, so an oversized file is dropped at most one buffer past the limit.
    if (text.size() > kMaxScriptFile)
      return error = "script '" + file + "' is larger than " + std::to_string(kMaxScriptFile >> 20) + " MiB",
             std::nullopt;
  }
  // Reaching the end sets only the eof and fail bits; bad means a read error, and a truncated text
  // must not be parsed.
  if (in.bad()) return error = "cannot read script '" + file + "'", std::nullopt;
  return ParseScript(text, error);
}

}  // namespace qorvin_app
