#pragma once
// The rules every shipped map follows, checked on the map as the engine loads it.

#include <string>
#include <vector>

namespace qorvin_test {

// What is wrong with the map template at this resource path ("Maps/Map0"); empty when it is playable:
// it loads without an error (every reference and nested template resolves), carries a Map component at its root,
// has exactly one object named "SpawnPointPlayer" (a direct child of the root) and exactly one object tagged
// "TriggerEnd" with an enabled trigger collider, and every element stands on the floor (the flat boxes whose top
// is at height 0). Its elements are wired up: every plate and lever opens a door, every card door waits for a pass
// card and every level buffalo for a door of this map, every entrance trap lifts a guard, every guard that
// patrols has a path of at least two points on the floor and out of every wall, every guard's cone casts rays, and
// nothing is walled in. The powers the map calls for (idealSpells) find what they act on.
std::vector<std::string> CheckMap(const std::string& path);

// What is wrong with a route script (its JSON lines) played on the map at this resource path: every point it walks
// to lies on the floor and outside every wall, every object it walks up to is in the map, no leg crosses a wall and
// only the last one may end on a trap.
std::vector<std::string> CheckRoute(const std::string& mapPath, const std::string& script);

}  // namespace qorvin_test
