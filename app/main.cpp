// qorvin: the game's one executable.

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/HeadlessRunner.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/WindowRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Trace.h"
#include "platform/store/FolderLock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/qorvin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/qorvin";
  return ".qorvin";
}

std::string DefaultResourcesDir(const char* argv0) {
  if (const char* env = std::getenv("QV_RESOURCES"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
  for (const auto& candidate : {exe.parent_path() / "resources", exe.parent_path() / "../share/qorvin/resources"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
  return QV_SOURCE_RESOURCES;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qorvin_app;
  // Options, script and folders are checked before anything is touched: a bad one ends the run with exit 2.
  std::string error;
  const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "qorvin: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << HelpText() << ModulesHelpText();
    return 0;
  }
  std::vector<ScriptAction> script;
  if (!options->script.empty()) {
    auto parsed = LoadScript(options->script, error);
    if (!parsed) {
      std::cerr << "qorvin: " << error << "\n";
      return 2;
    }
    script = std::move(*parsed);
  }

  if (!options->resourcesDir.empty())
    if (const auto why = CheckResourcesDir(options->resourcesDir)) {
      std::cerr << "qorvin: " << *why << "\n";
      return 2;
    }
  const std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (std::error_code dirEc; !std::filesystem::is_directory(dataDir, dirEc)) {
    std::cerr << "qorvin: cannot use the data folder '" << dataDir << "'" << (ec ? ": " + ec.message() : "") << "\n";
    return 2;
  }
  // Held until the process ends: a second copy on the same folder would write over this one's progress.
  bool held = false;
  std::string lockError;
  const auto folderLock = platform::FolderLock::Take(dataDir, lockError, held);
  if (held) {
    std::cerr << "qorvin: another copy of the game is running on the data folder '" << dataDir
              << "'; close it first or pass another --data-dir\n";
    return 2;
  }
  if (!folderLock) std::cerr << "qorvin: cannot lock the data folder: " << lockError << "\n";
  // What the engine and the toolkit read at start: folders, launch settings, the random seed, the store.
  platform::Application::SetPersistentDataPath(dataDir);
  if (!options->apiBase.empty()) platform::Application::SetSetting("api-base", options->apiBase);
  if (!options->ads.empty()) platform::Application::SetSetting("ads", options->ads);
  if (options->developerBuild) platform::Application::SetSetting("developer-build", "1");
  platform::Random::InitState(options->seed ? *options->seed : std::random_device{}());
  platform::Resources::SetRoot(options->resourcesDir.empty() ? DefaultResourcesDir(argv[0]) : options->resourcesDir);

  if (!ConfigureModules(*options, error)) {
    std::cerr << "qorvin: " << error << "\n";
    return 2;
  }
  platform::PlayerPrefs::SetStore(platform::SqliteStore::Open(dataDir));
  if (!options->trace.empty() && !platform::Trace::Open(options->trace)) {
    std::cerr << "qorvin: cannot write the trace file '" << options->trace << "'\n";
    return 2;
  }

  // A closed terminal quits as an interrupt does: the open session still gets reported.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnSignal);

  int code = 0;
  {
    platform::Engine engine;
    // Writes that another process's hold on the store kept back go in as soon as it lets go.
    engine.AddHook(platform::Phase::FrameEnd, [] { platform::PlayerPrefs::Retry(); });
    RegisterModules();
    if (options->headless) {
      if (!options->screenshot.empty())
        platform::Log::Warning("qorvin: --screenshot needs the window; a headless run draws nothing");
      if (engine.Boot()) {
        code = RunHeadless(engine, *options, script, gStop);
      } else {
        std::cerr << "qorvin: " << engine.startRefusal() << "\n";
        code = 2;
      }
    } else {
      code = RunWindow(engine, *options, script, gStop);
    }
    engine.Quit();
    ShutdownModules();
  }
  // Closes the store file while the log still works: writes still held back get their last wait here.
  platform::PlayerPrefs::SetStore(nullptr);
  platform::Trace::Close();
  return code;
}
