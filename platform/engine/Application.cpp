/*
 * Holds the data folder and the launch settings, and passes quit requests to the current engine,
 * if there is one. The mutex covers the settings only; the folder is handed out by reference, so
 * set it before other threads read it.
 */
#include "platform/engine/Application.h"

#include <map>
#include <mutex>

#include "platform/engine/Engine.h"

namespace platform {
namespace {
std::string& DataPath() {
  static std::string path = ".";
  return path;
}
std::mutex gSettingsMutex;
std::map<std::string, std::string>& Settings() {
  static std::map<std::string, std::string> settings;
  return settings;
}
}  // namespace

std::string Application::GetSetting(const std::string& key) {
  std::lock_guard lock(gSettingsMutex);
  auto it = Settings().find(key);
  // Returns a copy, which stays valid when the setting is replaced later.
  return it == Settings().end() ? std::string() : it->second;
}

void Application::SetSetting(const std::string& key, std::string value) {
  std::lock_guard lock(gSettingsMutex);
  Settings()[key] = std::move(value);
}

void Application::Quit() {
  if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}
bool Application::isPlaying() {
  Engine* e = Engine::TryCurrent();
  return e && !e->quitting();
}
const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::string folder) { DataPath() = std::move(folder); }

}  // namespace platform
