#pragma once
// App-wide facts and requests that the front end carries out.

#include <string>

namespace platform {

class Application {
 public:
  // Asks the front end to quit at the end of the frame (the quit step reaches every component).
  static void Quit();
  static bool isPlaying();
  // The folder the game writes to (store, journals).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string folder);
  // Launch settings given on the command line or by the environment ("api-base", "ads", ...); empty when unset.
  static std::string GetSetting(const std::string& key);
  static void SetSetting(const std::string& key, std::string value);
};

}  // namespace platform
