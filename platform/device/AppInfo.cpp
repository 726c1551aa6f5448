#include "platform/device/AppInfo.h"

#include <mutex>
#include <optional>

#include "platform/engine/Application.h"

#ifndef QV_APP_VERSION
#define QV_APP_VERSION "0.0.0"
#endif
#ifndef QV_BUNDLE_ID
#define QV_BUNDLE_ID "com.example.app"
#endif

namespace platform {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

struct Overrides {
  std::optional<std::string> version, bundleId, installer;
  std::optional<InstallMode> mode;
  std::optional<bool> debug;
};

std::mutex gMutex;
Overrides gOverrides;

}  // namespace

std::string AppInfo::version() {
  std::lock_guard lock(gMutex);
  return gOverrides.version.value_or(QV_APP_VERSION);
}

std::string AppInfo::bundleIdentifier() {
  std::lock_guard lock(gMutex);
  return gOverrides.bundleId.value_or(QV_BUNDLE_ID);
}

std::string AppInfo::installerName() {
  std::lock_guard lock(gMutex);
  return gOverrides.installer.value_or("");
}

InstallMode AppInfo::installMode() {
  std::lock_guard lock(gMutex);
  return gOverrides.mode.value_or(InstallMode::Store);
}

std::string AppInfo::installModeText() {
  switch (installMode()) {
    case InstallMode::Unknown:
      return "unknown";
    case InstallMode::Store:
      return "store";
    case InstallMode::DeveloperBuild:
      return "developer";
    case InstallMode::Editor:
      return "editor";
  }
  return "unknown";
}

bool AppInfo::isDebugBuild() {
  std::lock_guard lock(gMutex);
  return gOverrides.debug.value_or(kDebugBuild);
}

bool AppInfo::isDeveloperBuild() {
  std::lock_guard lock(gMutex);
  const InstallMode mode = gOverrides.mode.value_or(InstallMode::Store);
  return mode == InstallMode::DeveloperBuild || mode == InstallMode::Editor || gOverrides.debug.value_or(kDebugBuild);
}

const std::string& AppInfo::dataPath() { return Application::persistentDataPath(); }

void AppInfo::SetDeveloperBuild(bool on) { SetInstallMode(on ? InstallMode::DeveloperBuild : InstallMode::Store); }

void AppInfo::SetVersion(std::string version) {
  std::lock_guard lock(gMutex);
  gOverrides.version = std::move(version);
}
void AppInfo::SetBundleIdentifier(std::string id) {
  std::lock_guard lock(gMutex);
  gOverrides.bundleId = std::move(id);
}
void AppInfo::SetInstallerName(std::string name) {
  std::lock_guard lock(gMutex);
  gOverrides.installer = std::move(name);
}
void AppInfo::SetInstallMode(InstallMode mode) {
  std::lock_guard lock(gMutex);
  gOverrides.mode = mode;
}
void AppInfo::SetDebugBuild(bool on) {
  std::lock_guard lock(gMutex);
  gOverrides.debug = on;
}
void AppInfo::ResetOverrides() {
  std::lock_guard lock(gMutex);
  gOverrides = Overrides{};
}

}  // namespace platform
