#pragma once
// Opening a web or store page. Only http and https addresses are accepted. Every request is journaled;
// the browser is started (xdg-open with an argument vector, no shell) only when launching is switched on,
// which the window front end does: headless runs and tests just record the request.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  static constexpr size_t kMaxRecorded = 256;

  // True when the address was accepted (and, with launching on, handed to the desktop's opener).
  static bool Open(std::string_view url);
  static void SetLaunchEnabled(bool on);
  static bool launchEnabled();
  // The last kMaxRecorded accepted addresses, oldest first (tests); the journal keeps every request.
  static std::vector<std::string> opened();
  static void ClearRecord();
  // http:// or https:// with a host, no spaces or control characters.
  static bool IsWebUrl(std::string_view url);
};

}  // namespace platform
