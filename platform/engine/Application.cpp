#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

namespace platform {
namespace {
std::string& DataPath() {
  static std::string path = ".";
  return path;
}
}  // namespace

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
