// The window's frame time at 540x960 on the heaviest shipped map (the most map objects), the player walking back
// and forth with the joystick so the camera follows. Two figures per frame, median and 95th percentile:
//   frame: a whole window frame (events, the engine step that draws, the ad overlay, the swap);
//   drawn: the scene and its canvases drawn again on their own, timed up to glFinish.
// Run it under a display; with LIBGL_ALWAYS_SOFTWARE=1 Mesa draws on the CPU, LP_NUM_THREADS=1 on one
// rasterizer thread:
//   LP_NUM_THREADS=1 LIBGL_ALWAYS_SOFTWARE=1 tests/support/on-virtual-display.sh 1280x1024x24
//     build/bench/window/bench_window [--frames N]
// QV_BENCH_LOG=1 shows the engine's log.

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "game/flow/Game.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiInput.h"
#include "tests/support/ShippedMaps.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Nothing listens there: the session reports fail at once instead of resolving the shipped host.
constexpr const char* kNoApi = "http://127.0.0.1:9";

std::string ResourcesDir() {
  const char* d = std::getenv("QV_RESOURCES");
  return d ? d : QV_SOURCE_RESOURCES;
}

size_t CountObjects(const platform::GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

// The shipped map with the most objects, and that count; -1 when there is none.
std::pair<int, size_t> HeaviestMap() {
  std::pair<int, size_t> best{-1, 0};
  for (const int map : platform::test::ShippedMapNumbers(ResourcesDir())) {
    if (const platform::GameObject* t = platform::Resources::LoadTemplate("Maps/Map" + std::to_string(map))) {
      const size_t n = CountObjects(*t);
      if (n > best.second) best = {map, n};
    }
  }
  return best;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double median = 0, p95 = 0;
};

Figures Percentiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))]; };
  return {at(0.5), at(0.95)};
}

bool InState(Qorvin::Game::States s) { return Qorvin::QVBehaviour::GAME && Qorvin::QVBehaviour::GAME->state() == s; }

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
      return 2;
    }
  }
  std::string why;
  if (!platform::Window::DisplayAvailable(why)) {
    std::printf("window bench skipped: %s\n", why.c_str());
    return 0;
  }

  const fs::path data = fs::temp_directory_path() / ("qorvin-window-bench-" + std::to_string(getpid()));
  fs::create_directories(data);
  platform::Log::SetConsole(std::getenv("QV_BENCH_LOG") != nullptr);
  platform::Application::SetPersistentDataPath(data.string());
  platform::Application::SetSetting("api-base", kNoApi);
  platform::Resources::SetRoot(ResourcesDir());
  qorvin_app::RegisterModules();
  // The maps' layers come with the project's settings, which a boot reads: count them in an engine of their own.
  std::pair<int, size_t> heaviest;
  {
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::Engine probe;
    probe.Boot();
    heaviest = HeaviestMap();
    probe.Quit();
  }
  const auto [map, objects] = heaviest;
  if (map < 0) {
    std::fprintf(stderr, "no shipped map under %s\n", ResourcesDir().c_str());
    return 1;
  }
  platform::Resources::ClearCache();
  platform::Random::InitState(7);
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  platform::PlayerPrefs::SetInt("LEVEL1", map + 1);  // level n + 1 plays map n
  // The shipped ad settings: the banner is up under the level, as a player sees it.
  platform::AdNetworkSettings ads;
  if (platform::AdNetworkSettings::Parse("fill=1,latency=0.1", ads, why)) platform::Sdk::SetDefaultAdNetwork(ads);

  int code = 0;
  {
    platform::Engine engine;
    platform::WindowFrontEndSettings settings;
    settings.width = 540;
    settings.height = 960;
    settings.sound = false;
    settings.pauseWhenInactive = false;
    settings.openLinks = false;
    auto frontEnd = platform::WindowFrontEnd::Open(settings, why);
    if (!frontEnd) {
      std::printf("window bench skipped: %s\n", why.c_str());
      return 0;
    }
    engine.Boot();
    const auto seconds = [&](double s) {
      for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frontEnd->Frame(1.0 / 60.0);
    };
    seconds(1);
    // From floor 5 Home asks for a rating once; the player who is that far has answered it long ago.
    if (qorvin_app::TapPathEnding("RatePopup/StarsWindow/bStarClose")) seconds(0.5);
    for (const char* tap : {"MenuHome/bPlay", "SelectGhost", "MenuSelectPower/bPlay"}) {
      if (!qorvin_app::TapPathEnding(tap)) {
        std::fprintf(stderr, "nothing to tap at %s\n", tap);
        return 1;
      }
      seconds(0.5);
    }
    if (!InState(Qorvin::Game::States::Playing)) {
      std::fprintf(stderr, "Map%d did not start\n", map);
      return 1;
    }

    std::vector<double> frame, drawn;
    for (int i = 0; i < frames; ++i) {
      // Half a second each way from the entrance: no guard gets a reason to end the level.
      if (i % 30 == 0) platform::UiInput::SetJoystick(0.f, (i / 30) % 2 ? -1.f : 1.f);
      const auto t0 = Clock::now();
      frontEnd->Frame(1.0 / 60.0);
      const auto t1 = Clock::now();
      frontEnd->drawer().Draw(frontEnd->width(), frontEnd->height(), frontEnd->window().Now());
      glFinish();
      const auto t2 = Clock::now();
      frame.push_back(Ms(t1 - t0));
      drawn.push_back(Ms(t2 - t1));
    }
    if (!InState(Qorvin::Game::States::Playing)) {
      std::fprintf(stderr, "the level ended while measuring\n");
      code = 1;
    }
    const Figures f = Percentiles(frame), d = Percentiles(drawn);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("Map%d (%zu map objects), %dx%d window, %s, rasterizer threads %s, %d frames\n", map, objects,
                frontEnd->width(), frontEnd->height(), renderer ? renderer : "?", threads ? threads : "(Mesa's own)",
                frames);
    std::printf("  frame: median %.2f ms, p95 %.2f ms (goal with one rasterizer thread: 8 ms at most)\n", f.median,
                f.p95);
    std::printf("  drawn: median %.2f ms, p95 %.2f ms\n", d.median, d.p95);
    engine.Quit();
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  return code;
}
