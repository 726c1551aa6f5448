/*
 * Gives tests their surroundings: folders found through environment variables with defaults
 * relative to the working directory, temporary folders, shell commands and an engine per test. The
 * engine fixture sets the global state (layers, resource root, random seed, data path) before it
 * creates the engine, so nothing of these carries over from an earlier test.
 */
#include "tests/support/TestSupport.h"

#include <sys/wait.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/engine/Application.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace platform::test {

std::string FixturesDir() {
  const char* d = std::getenv("QV_FIXTURES");
  return d ? d : "tests/fixtures";
}

std::string ResourcesDir() {
  const char* d = std::getenv("QV_RESOURCES");
  return d ? d : "resources";
}

void DefineProjectLayers() {
  std::ifstream in(std::filesystem::path(ResourcesDir()) / "ProjectSettings.json");
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(settings.is_object() && settings.contains("layers")) << "no layers in the project settings";
  for (const auto& [key, name] : settings["layers"].items()) {
    int layer = -1;
    // A key that does not start with a number leaves layer at -1 and is skipped below; "8" gives
    // 8.
    std::from_chars(key.data(), key.data() + key.size(), layer);
    if (layer >= 0 && name.is_string()) Layers::Define(layer, name.get<std::string>());
  }
}

TempDir::TempDir() {
  std::random_device rd;
  _path = std::filesystem::temp_directory_path() / ("qorvin-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner full rights back first, since a test may have made the folder read-only. The
  // error codes keep this destructor from throwing.
  std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(_path, ec);
}

CommandResult RunCommand(const std::string& commandLine) {
  CommandResult r;
  FILE* p = popen((commandLine + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(p);
  // A shell ended by a signal has no exit code and gives -1, as does a failed popen.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

EngineTest::EngineTest() {
  Log::SetConsole(std::getenv("QV_TEST_LOG") != nullptr);
  Layers::Reset();
  Resources::SetRoot(FixturesDir());
  Random::InitState(1234);
  Application::SetPersistentDataPath(dataDir.str());
  engine = std::make_unique<Engine>();
}

EngineTest::~EngineTest() { engine.reset(); }

void EngineTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine->Step(dt);
}

}  // namespace platform::test
