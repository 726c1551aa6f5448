/*
 * Numbers objects from 1 and gives each a shared life record that its destructor empties.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> gNextId{1};
}

Object::Object() : _instanceId(gNextId++), _life(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::~Object() { _life->object = nullptr; }

}  // namespace platform
