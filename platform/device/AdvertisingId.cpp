#include "platform/device/AdvertisingId.h"

#include <uuid/uuid.h>

#include <mutex>
#include <optional>

#include "platform/device/CallbackQueue.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/EventJournal.h"

namespace platform {
namespace {
std::mutex gMutex;
std::optional<AdvertisingIdAnswer> gAnswer;

AdvertisingIdAnswer DerivedAnswer() {
  // Looks like a phone's id, stays the same per machine and user, and cannot be turned back into the device id.
  const std::string seed = "advertising:" + DeviceInfo::deviceUniqueIdentifier();
  uuid_t ns{}, id{};
  uuid_parse("6ba7b811-9dad-11d1-80b4-00c04fd430c8", ns);
  uuid_generate_sha1(id, ns, seed.data(), seed.size());
  char text[37];
  uuid_unparse_lower(id, text);
  return AdvertisingIdAnswer{text, true, ""};
}
}  // namespace

bool AdvertisingId::Request(Callback callback) {
  if (!callback) return false;
  EventJournal::Write("device", "call", "RequestAdvertisingIdentifierAsync");
  CallbackQueue::Current().Post([callback = std::move(callback)] {
    const AdvertisingIdAnswer result = answer();
    EventJournal::Write("device", "callback", "AdvertisingIdentifier",
                        JournalObject()
                            .Add("advertisingId", result.advertisingId)
                            .Add("trackingEnabled", result.trackingEnabled)
                            .Add("error", result.error));
    callback(result.advertisingId, result.trackingEnabled, result.error);
  });
  return true;
}

void AdvertisingId::SetAnswer(AdvertisingIdAnswer answer) {
  std::lock_guard lock(gMutex);
  gAnswer = std::move(answer);
}

void AdvertisingId::ResetAnswer() {
  std::lock_guard lock(gMutex);
  gAnswer.reset();
}

AdvertisingIdAnswer AdvertisingId::answer() {
  {
    std::lock_guard lock(gMutex);
    if (gAnswer) return *gAnswer;
  }
  return DerivedAnswer();
}

}  // namespace platform
