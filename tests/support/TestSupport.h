#pragma once
// Shared test helpers: an engine per test on a stepping clock, with quiet logs captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::test {

// The folder of tests/fixtures (or resources/) in the source tree.
std::string FixturesDir();
std::string ResourcesDir();
// Names the layers that resources/ProjectSettings.json lists, as the executable does at boot.
void DefineProjectLayers();

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return _path; }
  std::string str() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

// Runs a shell command line, collecting what it prints on both streams.
struct CommandResult {
  int code = -1;  // exit code; -1 when it did not exit normally
  std::string output;
};
CommandResult RunCommand(const std::string& commandLine);

// Each test gets its own engine, resources rooted at tests/fixtures, a temporary data folder, the console quiet
// and every line captured.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Runs n frames of 1/60 s.
  void Frames(int n, double dt = 1.0 / 60.0);
  // Runs frames of 1/60 s for this many seconds of real time.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  LogCapture log;
  TempDir dataDir;  // the data folder: store files and SDK journals of this test
  std::unique_ptr<Engine> engine;
};

}  // namespace platform::test
