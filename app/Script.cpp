#include "app/Script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qorvin_app {

std::optional<std::vector<ScriptAction>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptAction> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    const std::string where = "script line " + std::to_string(number) + ": ";
    if (j.is_discarded() || !j.is_object()) return error = where + "not a JSON object", std::nullopt;
    auto at = j.find("at");
    if (at == j.end() || !at->is_number() || at->get<double>() < 0)
      return error = where + "needs \"at\" (seconds since start)", std::nullopt;
    ScriptAction a;
    a.at = at->get<double>();
    a.line = number;
    int actions = 0;
    if (auto t = j.find("tap"); t != j.end()) {
      if (!t->is_string()) return error = where + "\"tap\" needs a button name", std::nullopt;
      a.kind = ScriptAction::Kind::Tap;
      a.name = t->get<std::string>();
      ++actions;
    }
    if (auto s = j.find("joystick"); s != j.end()) {
      if (!s->is_array() || s->size() != 2 || !(*s)[0].is_number() || !(*s)[1].is_number())
        return error = where + "\"joystick\" needs [horizontal, vertical]", std::nullopt;
      a.kind = ScriptAction::Kind::Joystick;
      a.h = (*s)[0].get<float>();
      a.v = (*s)[1].get<float>();
      ++actions;
    }
    const std::pair<const char*, ScriptAction::Kind> flags[] = {{"release", ScriptAction::Kind::Release},
                                                                {"pause", ScriptAction::Kind::Pause},
                                                                {"resume", ScriptAction::Kind::Resume},
                                                                {"quit", ScriptAction::Kind::Quit}};
    for (const auto& [key, kind] : flags) {
      if (auto f = j.find(key); f != j.end()) {
        if (!f->is_boolean() || !f->get<bool>()) return error = where + "\"" + key + "\" must be true", std::nullopt;
        a.kind = kind;
        ++actions;
      }
    }
    if (actions != 1) return error = where + "needs exactly one known action", std::nullopt;
    out.push_back(a);
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
  return out;
}

std::optional<std::vector<ScriptAction>> LoadScript(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) return error = "cannot read script '" + file + "'", std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str(), error);
}

}  // namespace qorvin_app
