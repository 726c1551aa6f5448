/*
 * Makes UUID text with libuuid unless a replacement generator is set.
 */
#include "platform/device/Uuid.h"

#include <uuid/uuid.h>

#include <mutex>

namespace platform {
namespace {
std::mutex gMutex;
std::function<std::string()> gGenerator;
}  // namespace

std::string Uuid::NewV4() {
  {
    std::lock_guard lock(gMutex);
    // The generator runs under the lock, so it must not call NewV4 or SetGenerator.
    if (gGenerator) return gGenerator();
  }
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters plus the terminator.
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

void Uuid::SetGenerator(std::function<std::string()> generator) {
  std::lock_guard lock(gMutex);
  gGenerator = std::move(generator);
}

}  // namespace platform
