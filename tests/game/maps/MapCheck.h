#pragma once
// The rules every shipped map follows, checked on the map as the engine loads it.

#include <string>
#include <vector>

namespace qorvin_test {

// What is wrong with the map template at this resource path ("Maps/Map0"); empty when it is playable:
// it loads without an error (every reference and nested template resolves), carries a Map component at its root,
// has exactly one object named "SpawnPointPlayer" (a direct child of the root) and exactly one object tagged
// "TriggerEnd" with an enabled trigger collider, and every element stands on the floor (the flat boxes whose top
// is at height 0).
std::vector<std::string> CheckMap(const std::string& path);

}  // namespace qorvin_test
