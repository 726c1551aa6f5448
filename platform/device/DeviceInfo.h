#pragma once
// Facts about the machine the game runs on, read from the system once. Every fact can be replaced with a
// setter (tests, tools); ResetOverrides goes back to the system's values.

#include <string>

#include "platform/device/SystemLanguage.h"

namespace platform {

class DeviceInfo {
 public:
  // Stable for this machine and user; 32 lower-case hex digits.
  static std::string deviceUniqueIdentifier();
  static std::string deviceModel();
  // "Linux 6.1.0-13-amd64 Debian GNU/Linux 12 (bookworm) 64bit".
  static std::string operatingSystem();
  // Megabytes.
  static int systemMemorySize();
  static int processorCount();
  // Megahertz; 0 when the system does not say.
  static int processorFrequency();
  static std::string processorType();
  // From LANGUAGE, LC_ALL, LC_MESSAGES or LANG, in that order.
  static SystemLanguage systemLanguage();

  static void SetDeviceUniqueIdentifier(std::string id);
  static void SetDeviceModel(std::string model);
  static void SetOperatingSystem(std::string text);
  static void SetSystemMemorySize(int megabytes);
  static void SetProcessorCount(int count);
  static void SetProcessorFrequency(int megahertz);
  static void SetProcessorType(std::string text);
  static void SetSystemLanguage(SystemLanguage language);
  static void ResetOverrides();
};

}  // namespace platform
