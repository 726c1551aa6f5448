#pragma once
// Facts about the app itself: version and bundle id from the build, installer, install mode, debug flag and
// data folder. The app's option parsing calls SetDeveloperBuild for --developer-build; tests set any fact.

#include <string>

namespace platform {

// How the app got onto the device. A developer build or an editor run counts as a test build.
enum class InstallMode { Unknown, Store, DeveloperBuild, Editor };

class AppInfo {
 public:
  static std::string version();
  static std::string bundleIdentifier();
  // The installer that put the app on the device; "" when none is known (sideloaded, desktop).
  static std::string installerName();
  // Store unless --developer-build (or a test) says otherwise.
  static InstallMode installMode();
  // "unknown", "store", "developer", "editor".
  static std::string installModeText();
  // True for builds compiled without NDEBUG.
  static bool isDebugBuild();
  // A build developers run: installed as a developer build or from the editor, or a debug build. Diagnostic
  // output (journal echo, failed-request lines) is shown only there.
  static bool isDeveloperBuild();
  // The folder the app writes to.
  static const std::string& dataPath();

  static void SetDeveloperBuild(bool on);
  static void SetVersion(std::string version);
  static void SetBundleIdentifier(std::string id);
  static void SetInstallerName(std::string name);
  static void SetInstallMode(InstallMode mode);
  static void SetDebugBuild(bool on);
  static void ResetOverrides();
};

}  // namespace platform
