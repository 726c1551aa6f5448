/*
 * Checks, journals and records requests to open a web page, and starts the desktop's opener when
 * launching is enabled. Open writes the journal line before it refuses anything, so a refused
 * address shows up there but not in gOpened. The mutex covers only the queue; the launch switch is
 * atomic, and the opener is started with no lock held.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/device/EventJournal.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace platform {
namespace {
std::mutex gMutex;
std::deque<std::string> gOpened;
std::atomic<bool> gLaunch{false};

// Only text is lowered, so prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void Launch(const std::string& url) {
  // argv needs writable char pointers, hence the local copies.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("Cannot start xdg-open for " + url);
    return;
  }
  // Reap the opener so it leaves no zombie; it returns as soon as the browser has the address.
  std::thread([pid] {
    // Waiting on a detached thread keeps the caller from blocking; pid is captured by value
    // because Launch returns first.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}
}  // namespace

bool UrlOpener::IsWebUrl(std::string_view url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else
    return false;
  // A host must follow the scheme; no real address holds blanks or control characters, and the opener handed
  // one could take it for more than one address.
  if (url.size() == schemeLength || url[schemeLength] == '/') return false;
  // Without the cast, bytes above 0x7f could be negative and count as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  const bool accepted = IsWebUrl(url);
  // Read once, so the journal and the step below agree even if the switch changes meanwhile. It
  // records the decision to launch, not whether the opener started.
  const bool launch = accepted && gLaunch.load();
  EventJournal::Write("device", "call", "OpenURL",
                      JournalObject().Add("url", url).Add("accepted", accepted).Add("launched", launch));
  if (!accepted) {
    Log::Warning("Refused to open a link that is not http or https: " + std::string(url));
    return false;
  }
  {
    std::lock_guard lock(gMutex);
    gOpened.emplace_back(url);
    if (gOpened.size() > kMaxRecorded) gOpened.pop_front();
  }
  if (launch) Launch(std::string(url));
  return true;
}

void UrlOpener::SetLaunchEnabled(bool on) { gLaunch.store(on); }
bool UrlOpener::launchEnabled() { return gLaunch.load(); }

std::vector<std::string> UrlOpener::opened() {
  std::lock_guard lock(gMutex);
  return {gOpened.begin(), gOpened.end()};
}

void UrlOpener::ClearRecord() {
  std::lock_guard lock(gMutex);
  gOpened.clear();
}

}  // namespace platform
