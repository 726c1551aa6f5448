/*
 * Loads a map template and returns a list of readable problems, empty when none was found.
 * CheckMap judges the map itself: its spawn and exit, where its elements stand, the links between
 * them and the powers it asks for. CheckRoute follows the walkTo steps of a script across the same
 * ground. Both reduce the template to world boxes seen from above, with floors to stand on and
 * obstacles to keep out of, and CheckRoute adds traps. Problems are collected rather than ending
 * the check at the first, except when the template does not load.
 */
#include "tests/game/maps/MapCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/level/DoorActivator.h"
#include "game/level/DoorBehaviour.h"
#include "game/level/DoorPassCard.h"
#include "game/level/EntranceTrap.h"
#include "game/level/Lever.h"
#include "game/level/LineOfSight.h"
#include "game/level/Map.h"
#include "game/level/Movable.h"
#include "game/level/PassCard.h"
#include "game/level/PolicemanBehavior.h"
#include "game/level/SecurityCamera.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/SpellsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplinePath.h"

namespace qorvin_test {
namespace {

using platform::GameObject;
using platform::Vector3;

struct Box {
  // Starts inside out, so the first corner replaces both ends. lowest() is needed because min() of
  // a float is the smallest positive value, which would be wrong for boxes at negative
  // coordinates.
  Vector3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
};

// World box of a box collider, as the template places it (the root of the template is the world origin).
Box WorldBox(const platform::BoxCollider& c) {
  const auto& t = c.gameObject().transform();
  Box b;
  // The three bits of the number choose the side on x, y and z: corner 5 is binary 101, so +x, -y,
  // +z. All eight corners are needed because a rotation can make any of them the outermost. The
  // result is aligned to the world axes, so a 2 by 2 box turned 45 degrees about y gives a square
  // with sides of about 2.83.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local =
        c.center() +
        0.5f * c.size() * Vector3(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f);
    const Vector3 w = t.TransformPoint(local);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

// The ground the player walks on: solid flat boxes with their top at height 0.
bool IsFloor(const GameObject& o, Box& box) {
  // Looks at the object itself, not its children. The box is left untouched when this returns
  // false at the next line.
  const auto* c = o.GetComponent<platform::BoxCollider>();
  if (!c || c->isTrigger() || !c->enabled()) return false;
  box = WorldBox(*c);
  // A slab from -0.2 to 0 passes. A block from -1 to 0 has the right top but is too thick, and a
  // wall from 0 to 2 fails on its top.
  return std::abs(box.max.y) < 0.01f && box.max.y - box.min.y <= 0.5f;
}

// Visits the object itself first, then its children in order, each with its whole subtree.
// CheckRoute relies on this order when several objects share a name.
void EachBelow(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children()) EachBelow(*child, visit);
}

std::string Where(const GameObject& o, const GameObject& root) { return root.name() + "/" + o.PathFrom(root); }

// The flat boxes the player walks on, taken from the map's direct children.
std::vector<Box> Floors(const GameObject& root) {
  std::vector<Box> floors;
  // A flat box nested deeper is not taken as floor. CheckMap sorts the same children with the same
  // test, so a child is either floor or element.
  for (const auto& child : root.children()) {
    Box box;
    if (IsFloor(*child, box)) floors.push_back(box);
  }
  return floors;
}

// One box holding the point is enough, and edges count as inside. The slack absorbs rounding for
// props that stand flush with the edge of the floor.
bool OnFloor(const std::vector<Box>& floors, float x, float z) {
  constexpr float kSlack = 1e-3f;
  return std::any_of(floors.begin(), floors.end(), [&](const Box& f) {
    return x >= f.min.x - kSlack && x <= f.max.x + kSlack && z >= f.min.z - kSlack && z <= f.max.z + kSlack;
  });
}

std::string At(float x, float z) { return "x " + std::to_string(x) + ", z " + std::to_string(z); }

// A reference that must name something of this very map (not of another template).
template <class T>
bool InMap(const platform::Ref<T>& ref, const GameObject& root) {
  // An unset reference fails just like one that leads elsewhere. The climb starts at the object
  // itself and compares addresses, so an object of another template runs out of parents without
  // meeting this root.
  if (!ref) return false;
  for (const GameObject* o = &ref->gameObject(); o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// The map's direct child that holds `o`.
const GameObject* TopOf(const GameObject& o, const GameObject& root) {
  // Stops at the object whose parent is the root. Given the root itself, it returns the root.
  const GameObject* top = &o;
  while (top->parent() && top->parent() != &root) top = top->parent();
  return top;
}

// A solid box that stands up from the floor and stays where it is, and the map's direct child it belongs to.
struct Obstacle {
  Box box;
  // Compared by address to leave an element's own boxes out of a search.
  const GameObject* owner;
};

// Walls and fixed props, not door leaves (they open), props a body carries (they get pushed) or triggers.
std::vector<Obstacle> Obstacles(const GameObject& root) {
  std::vector<Obstacle> out;
  // Held in a std::function because the lambda calls itself. The owner is null at the root,
  // becomes the direct child one level down and is passed on unchanged below that.
  std::function<void(const GameObject&, const GameObject*, bool)> visit = [&](const GameObject& o,
                                                                              const GameObject* owner, bool inDoor) {
    // Passed by value, so everything below a door is skipped while the door's siblings are not
    // affected.
    inDoor = inDoor || o.GetComponent<Qorvin::DoorBehaviour>() != nullptr;
    const auto* body = o.GetComponent<platform::Rigidbody>();
    // A kinematic body is not pushed around by contacts, so its boxes still count as obstacles.
    if (!inDoor && !(body && !body->isKinematic()))
      for (const auto* c : o.GetComponents<platform::BoxCollider>()) {
        if (c->isTrigger() || !c->enabled()) continue;
        const Box b = WorldBox(*c);
        // Floors have their top at 0 and stay out of the list, as does anything low enough, such
        // as a plate 0.1 high.
        if (b.max.y > 0.3f) out.push_back({b, owner});
      }
    for (const auto& child : o.children()) visit(*child, owner ? owner : child.get(), inDoor);
  };
  visit(root, nullptr, false);
  return out;
}

// Height is ignored and the edges are outside, the opposite of OnFloor: a prop that just touches a
// wall does not stand in it.
bool Inside(const Box& b, float x, float z) { return x > b.min.x && x < b.max.x && z > b.min.z && z < b.max.z; }

// The obstacle of another element than `self` that holds the point, if any.
const Obstacle* WallAt(const std::vector<Obstacle>& obstacles, float x, float z, const GameObject* self = nullptr) {
  // The owners are direct children of the map, so self must be one too, which is why callers
  // holding a deeper object pass it through TopOf. The result points into the vector and is valid
  // only as long as the vector is unchanged.
  for (const Obstacle& o : obstacles)
    if (o.owner != self && Inside(o.box, x, z)) return &o;
  return nullptr;
}

// The trigger boxes of the map's traps: walking onto one kills.
std::vector<Box> Traps(const GameObject& root) {
  std::vector<Box> out;
  EachBelow(root, [&](const GameObject& o) {
    // The tag is read from the object that carries the collider, not from its parents.
    if (!o.CompareTag("Trap")) return;
    for (const auto* c : o.GetComponents<platform::BoxCollider>())
      if (c->isTrigger() && c->enabled()) out.push_back(WorldBox(*c));
  });
  return out;
}

// The links between elements: switches to doors, card doors to cards, buffaloes to doors, traps to guards, and the
// guards' paths and cones.
void CheckElements(const GameObject& root, const std::vector<Box>& floors, const std::vector<Obstacle>& obstacles,
                   std::vector<std::string>& problems) {
  EachBelow(root, [&](const GameObject& o) {
    const std::string where = Where(o, root);
    if (const auto* lever = o.GetComponent<Qorvin::Lever>()) {
      // Either of the two doors is enough. A link that is unset and one that leaves the map are
      // reported alike.
      if (!InMap(lever->door1, root) && !InMap(lever->door2, root))
        problems.push_back(where + ": the lever opens no door of this map");
    } else if (const auto* plate = o.GetComponent<Qorvin::DoorActivator>()) {
      if (!InMap(plate->door, root)) problems.push_back(where + ": the plate opens no door of this map");
    }
    if (const auto* cardDoor = o.GetComponent<Qorvin::DoorPassCard>())
      if (!InMap(cardDoor->neededCard, root))
        problems.push_back(where + ": the card door needs no pass card of this map");
    if (const auto* buffalo = o.GetComponent<Qorvin::BuffaloBehavior>())
      if (!InMap(buffalo->linkedDoor, root)) problems.push_back(where + ": the buffalo waits for no door of this map");
    // The entrance trap is optional, since a camera can switch on listed traps instead. Only one
    // that is set and lies outside the map is a problem.
    if (const auto* camera = o.GetComponent<Qorvin::SecurityCamera>())
      if (camera->entranceTrap && !InMap(camera->entranceTrap, root))
        problems.push_back(where + ": the camera opens an entrance trap outside this map");
    // The guard is created when the trap opens, so the reference only has to be set and need not
    // lie in this map.
    if (const auto* trap = o.GetComponent<Qorvin::EntranceTrap>())
      if (!trap->policeman) problems.push_back(where + ": the entrance trap lifts no guard");
    if (const auto* guard = o.GetComponent<PolicemanBehavior>()) {
      if (!guard->lineOfSight || guard->lineOfSight->rayCount() < 1 || guard->lineOfSight->_maxDistance <= 0.f)
        problems.push_back(where + ": the guard's cone casts no rays");
      if (guard->followPath) {
        const platform::SplinePath* path = guard->path.get();
        const size_t points = path ? path->points().size() : 0;
        // A missing path counts as 0 points and is reported here too, so the loop below can use
        // the pointer.
        if (points < 2) {
          problems.push_back(where + ": the guard patrols a path of " + std::to_string(points) +
                             " points, at least 2 are needed");
        } else {
          for (const Vector3& local : path->points()) {
            // Path points are stored relative to the path's own object, while floors and obstacles
            // are in world space.
            const Vector3 p = path->gameObject().transform().TransformPoint(local);
            if (!OnFloor(floors, p.x, p.z)) {
              problems.push_back(where + ": a patrol point lies outside the floor at " + At(p.x, p.z));
              // One line per guard is enough: a path shifted as a whole would otherwise repeat the
              // message for each of its points.
              break;
            }
            if (const Obstacle* wall = WallAt(obstacles, p.x, p.z, TopOf(o, root))) {
              problems.push_back(where + ": a patrol point lies inside " + Where(*wall->owner, root) + " at " +
                                 At(p.x, p.z));
              break;
            }
          }
        }
      }
    }
  });
}

// The powers the map calls for (idealSpells) find what they act on: the Slime power lands only on layer 7,
// telekinesis throws movable props, the hiding and disguising powers need someone watching and the blasts and
// stampedes someone to strike.
void CheckPowerUses(const GameObject& root, std::vector<std::string>& problems) {
  const auto* map = root.GetComponent<Qorvin::Map>();
  // CheckMap has already reported a missing Map component.
  if (!map) return;
  // One walk over the tree gathers all four facts, and each stays true once found. A guard counts
  // as both watcher and target, a camera only as watcher and a buffalo only as target.
  bool landing = false, props = false, watcher = false, target = false;
  EachBelow(root, [&](const GameObject& o) {
    landing = landing || (o.layer() == 7 && o.GetComponent<platform::Collider>());
    props = props || o.GetComponent<Qorvin::Movable>();
    const bool guard = o.GetComponent<PolicemanBehavior>() != nullptr;
    watcher = watcher || guard || o.GetComponent<Qorvin::SecurityCamera>();
    target = target || guard || o.GetComponent<Qorvin::BuffaloBehavior>();
  });
  using Type = Qorvin::SpellsManager::TypeOfSpell;
  for (Type power : map->idealSpells) {
    // Holds the end of the message, and stays null when the need is met or when the power has no
    // entry below.
    const char* missing = nullptr;
    switch (power) {
      case Type::Slime:
        if (!landing) missing = "nothing on layer 7 to land on";
        break;
      case Type::Telekinesis:
        if (!props) missing = "no movable prop to throw";
        break;
      case Type::Rock:
      case Type::Chameleon:
      case Type::Cop:
        if (!watcher) missing = "no guard or camera to hide from";
        break;
      case Type::Lighting:
      case Type::Bone:
      case Type::BuffaloSpawn:
        if (!target) missing = "no guard or buffalo to strike";
        break;
      default:
        break;
    }
    if (missing)
      problems.push_back(root.name() + ": calls for " + Qorvin::TypeOfSpellName(power) + " but has " + missing);
  }
}

}  // namespace

std::vector<std::string> CheckMap(const std::string& path) {
  std::vector<std::string> problems;
  // Created before the load so that it catches the errors the load logs.
  platform::LogCapture log;
  GameObject* root = platform::Resources::LoadTemplate(path);
  // One refusal for a load, however many lines its errors take.
  std::string errors;
  for (const std::string& e : log.texts(platform::LogLevel::Error)) errors += (errors.empty() ? "" : "; ") + e;
  // A load that returns nothing is reported even if it logged no error. One that logged errors but
  // returned a root goes on to the other checks.
  if (!errors.empty() || !root) problems.push_back(path + " does not load cleanly: " + errors);
  if (!root) return problems;

  const bool hasMap = std::any_of(root->components().begin(), root->components().end(),
                                  [](const auto& c) { return c->typeName() == "Map"; });
  if (!hasMap) problems.push_back(root->name() + ": no Map component at the root");

  // Gathered in full rather than stopping at the first, because none and several are both problems
  // and the message gives the number.
  std::vector<const GameObject*> spawns, exits;
  EachBelow(*root, [&](const GameObject& o) {
    if (o.name() == "SpawnPointPlayer") spawns.push_back(&o);
    if (o.CompareTag("TriggerEnd")) exits.push_back(&o);
  });
  if (spawns.size() != 1)
    problems.push_back(root->name() + ": " + std::to_string(spawns.size()) +
                       " objects named SpawnPointPlayer, not exactly one");
  else if (spawns[0]->parent() != root)
    problems.push_back(Where(*spawns[0], *root) + ": SpawnPointPlayer must be a direct child of the map");
  if (exits.size() != 1) {
    problems.push_back(root->name() + ": " + std::to_string(exits.size()) +
                       " objects tagged TriggerEnd, not exactly one");
  } else {
    // One enabled trigger among the exit's colliders is enough; a solid collider beside it does no
    // harm.
    const auto colliders = exits[0]->GetComponents<platform::Collider>();
    if (std::none_of(colliders.begin(), colliders.end(),
                     [](const platform::Collider* c) { return c->enabled() && c->isTrigger(); }))
      problems.push_back(Where(*exits[0], *root) + ": the exit has no enabled trigger collider to reach");
  }

  const std::vector<Box> floors = Floors(*root);
  std::vector<const GameObject*> elements;
  for (const auto& child : root->children()) {
    Box box;
    // The spawn and the exit land here as well, so they too must stand on the floor and outside
    // walls.
    if (!IsFloor(*child, box)) elements.push_back(child.get());
  }
  if (floors.empty()) problems.push_back(root->name() + ": no floor (a flat box collider with its top at height 0)");
  auto onFloor = [&](float x, float z) { return OnFloor(floors, x, z); };
  const std::vector<Obstacle> obstacles = Obstacles(*root);
  for (const GameObject* element : elements) {
    // The element's own place, and the footprint of every box collider in it.
    std::vector<std::pair<float, float>> points;
    const Vector3 p = element->transform().position();
    points.emplace_back(p.x, p.z);
    EachBelow(*element, [&](const GameObject& o) {
      // Trigger and disabled boxes count here, unlike in Obstacles. A box from x = 9 to 11 on a
      // floor that ends at 10 is reported with its corner at 11.
      for (const auto* c : o.GetComponents<platform::BoxCollider>()) {
        const Box b = WorldBox(*c);
        for (float x : {b.min.x, b.max.x})
          for (float z : {b.min.z, b.max.z}) points.emplace_back(x, z);
      }
    });
    for (const auto& [x, z] : points)
      if (!onFloor(x, z)) {
        problems.push_back(Where(*element, *root) + ": stands outside the floor at " + At(x, z));
        // The first point outside is enough for this element.
        break;
      }
    // Nothing the player or a guard must reach may be walled in.
    if (const Obstacle* wall = WallAt(obstacles, p.x, p.z, element))
      problems.push_back(Where(*element, *root) + ": stands inside " + Where(*wall->owner, *root) + " at " +
                         At(p.x, p.z));
  }
  CheckElements(*root, floors, obstacles, problems);
  CheckPowerUses(*root, problems);
  return problems;
}

std::vector<std::string> CheckRoute(const std::string& mapPath, const std::string& script) {
  std::vector<std::string> problems;
  GameObject* root = platform::Resources::LoadTemplate(mapPath);
  if (!root) return {mapPath + " does not load"};
  const std::vector<Box> floors = Floors(*root);
  const std::vector<Obstacle> obstacles = Obstacles(*root);
  const std::vector<Box> traps = Traps(*root);

  // The target stays JSON because it can be a name or a pair of numbers, and a wrong kind is
  // reported later together with its line.
  struct Walk {
    int line;
    nlohmann::json to;
    float within;
  };
  std::vector<Walk> walks;
  std::istringstream lines(script);
  std::string text;
  // Counts the skipped lines too, so the number in a message is the line in the script.
  for (int n = 1; std::getline(lines, text); ++n) {
    // The last argument turns exceptions off. Text that does not parse gives a discarded value,
    // which is no object, so blank or broken lines are passed over like steps without walkTo.
    const auto step = nlohmann::json::parse(text, nullptr, false);
    if (!step.is_object() || !step.contains("walkTo")) continue;
    const auto within = step.find("within");
    // A missing or non-numeric within falls back to 0.5.
    walks.push_back({n, step["walkTo"], within != step.end() && within->is_number() ? within->get<float>() : 0.5f});
  }

  // The legs are followed from the spawn, each one from where the one before ended.
  const GameObject* spawn = root->FindChild("SpawnPointPlayer");
  // Without a spawn the route starts at the origin; CheckMap is what reports the missing spawn.
  Vector3 from = spawn ? spawn->transform().position() : Vector3(0.f);
  for (size_t k = 0; k < walks.size(); ++k) {
    const Walk& walk = walks[k];
    const std::string where = "line " + std::to_string(walk.line);
    float x = 0, z = 0;
    const GameObject* target = nullptr;
    if (walk.to.is_string()) {
      EachBelow(*root, [&](const GameObject& o) {
        if (!target && o.name() == walk.to.get<std::string>()) target = &o;
      });
      if (!target) {
        problems.push_back(where + ": walks up to '" + walk.to.get<std::string>() + "', which is not in " +
                           root->name());
        // The start point is left as it was, so the next leg is measured from the end of the last
        // leg that could be followed.
        continue;
      }
      // An object is walked up to, not into: only its own place must be on the floor.
      x = target->transform().position().x;
      z = target->transform().position().z;
    } else if (walk.to.is_array() && walk.to.size() == 2 && walk.to[0].is_number() && walk.to[1].is_number()) {
      x = walk.to[0].get<float>();
      z = walk.to[1].get<float>();
      // No element is exempt for a plain point, whereas a named object may stand within its own
      // boxes.
      if (WallAt(obstacles, x, z)) {
        problems.push_back(where + ": walks into a wall at " + At(x, z));
        continue;
      }
    } else {
      problems.push_back(where + ": walkTo is neither a point nor a name");
      continue;
    }
    if (!OnFloor(floors, x, z)) {
      problems.push_back(where + ": walks off the floor at " + At(x, z));
      continue;
    }

    // The leg itself, along its middle line: a walk up to an object stops short of it.
    const float dx = x - from.x, dz = z - from.z;
    float length = std::sqrt(dx * dx + dz * dz);
    // An object 5 units away with a within of 0.5 makes a leg of 4.5. A walker already closer than
    // that gets a length of 0, not a negative one.
    if (target) length = std::max(0.f, length - walk.within);
    // Kept apart from the shortened length because it is the divisor that turns a distance along
    // the leg into a position. It is 0 when the walker already stands on the target, and then the
    // start point is used as it is.
    const float full = std::sqrt(dx * dx + dz * dz);
    // Counts walkTo steps, so other steps after the final walk do not change which leg is last.
    const bool last = k + 1 == walks.size();
    const GameObject* targetTop = target ? TopOf(*target, *root) : nullptr;
    // Samples the leg every 0.1 units, starting with the start point itself, so a leg of length 0
    // is still checked once.
    for (float d = 0.f; d <= length; d += 0.1f) {
      const float px = full > 0.f ? from.x + dx * d / full : from.x, pz = full > 0.f ? from.z + dz * d / full : from.z;
      // The whole element holding the target is left out, so walking up to a switch is not blocked
      // by the box it is mounted on.
      if (const Obstacle* wall = WallAt(obstacles, px, pz, targetTop)) {
        problems.push_back(where + ": walks through " + Where(*wall->owner, *root) + " at " + At(px, pz));
        break;
      }
      // Only the last leg of a losing route may end on a trap.
      if (!last && std::any_of(traps.begin(), traps.end(), [&](const Box& t) { return Inside(t, px, pz); })) {
        problems.push_back(where + ": walks over a trap at " + At(px, pz));
        break;
      }
    }
    // The next leg starts where this one stops, not at the object: from (0, 0) to an object at (3,
    // 4) with a within of 0.5, that is (2.7, 3.6). This also holds after a reported wall or trap,
    // so later legs are checked as the script lays them out.
    from = full > 0.f ? Vector3(from.x + dx * length / full, 0.f, from.z + dz * length / full) : from;
  }
  return problems;
}

}  // namespace qorvin_test
