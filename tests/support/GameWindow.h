#pragma once
// The whole game booted in a real window (CTest runs these tests under Xvfb with Mesa's software renderer), on an
// in-memory store and a fixed random seed. The fixture skips where no display is; its captures are PNGs, kept in
// <build>/screenshots for a look. A test target using it links qorvin_app and platform_render.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

namespace Qorvin::test {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!platform::Window::DisplayAvailable(why)) {
      std::cout << "window tests skipped: " << why << std::endl;  // CTest reads this line as "skipped"
      GTEST_SKIP() << why;
    }
    platform::Application::SetPersistentDataPath(data.str());
    platform::Resources::SetRoot(platform::test::ResourcesDir());
    platform::Random::InitState(7);
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    BeforeBoot();
    if (HasFatalFailure()) return;
    engine = std::make_unique<platform::Engine>();
    qorvin_app::RegisterModules();
    platform::WindowFrontEndSettings settings;
    settings.sound = false;
    settings.pauseWhenInactive = false;
    settings.openLinks = false;
    frontEnd = platform::WindowFrontEnd::Open(settings, why);
    ASSERT_TRUE(frontEnd) << why;
    engine->Boot();
  }
  void TearDown() override {
    if (engine) engine->Quit();
    frontEnd.reset();
    engine.reset();
  }
  // What a test puts in the store or the SDKs before the engine starts.
  virtual void BeforeBoot() {}
  // True when SetUp left the test nothing to run.
  bool NotStarted() const { return IsSkipped() || HasFatalFailure(); }

  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frontEnd->Frame(1.0 / 60.0);
  }
  void Tap(const char* path) {
    ASSERT_TRUE(qorvin_app::TapPathEnding(path)) << "nothing to tap at " << path;
    Seconds(0.5);
  }

  // Takes the next frame from the window into p and keeps the PNG in the build folder; false when no picture
  // came.
  bool Capture(const std::string& name, platform::test::Pixels& p) {
    namespace fs = std::filesystem;
    const fs::path file = data.path() / (name + ".png");
    frontEnd->ScreenshotAt(file.string(), platform::Time::time());
    for (int i = 0; i < 30 && !frontEnd->screenshotWritten(); ++i) frontEnd->Frame(1.0 / 60.0);
    if (!frontEnd->screenshotWritten() || !platform::test::LoadPng(file.string(), p)) return false;
    if (const char* bin = std::getenv("QV_BINARY_DIR")) {
      std::error_code ec;
      fs::create_directories(fs::path(bin) / "screenshots", ec);
      fs::copy_file(file, fs::path(bin) / "screenshots" / file.filename(), fs::copy_options::overwrite_existing, ec);
    }
    return true;
  }

  platform::test::TempDir data;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::WindowFrontEnd> frontEnd;
};

}  // namespace Qorvin::test
