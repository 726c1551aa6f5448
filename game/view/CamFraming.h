#pragma once
// Keeps what the player must see in the clear part of a portrait screen. On a virtual camera with a framing
// follow, it shifts the follow's offset each frame so that the followed player, and what else it is told to
// frame, project inside safeMin..safeMax (viewport fractions, between the HUD's bands): the exit once it is
// near, the living guards whose cones could reach the player, the Slime zone while it is shown. It keeps the
// authored framing whenever that already shows them all, and otherwise slides and backs away only as far as needed.
// Where it has room it also slides so that the safe area shows the map's floor rather than the void past its edges.

#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/fx/Bounds.h"

class PolicemanBehavior;

namespace platform {
class FramingTransposer;
class GameObject;
class VirtualCamera;
}  // namespace platform

namespace Qorvin {

class Map;

class CamFraming : public QVBehaviour {
 public:
  // The part of the screen clear of the HUD, as viewport fractions from the bottom left.
  platform::Vector2 safeMin{0.05f, 0.25f};
  platform::Vector2 safeMax{0.95f, 0.75f};
  // How much farther than authored the camera may back away along its view, in world units.
  float maxPullBack = 30.f;
  // The player's height above its placement: head and feet both stay in view.
  float bodyHeight = 2.f;
  // Frame the exit within exitNear of the player and the living guards within guardReach (walls or not).
  bool frameThreats = false;
  float exitNear = 12.f;
  float guardReach = 10.f;
  // Frame the running Slime power's zone.
  bool frameSlimeZone = false;

  // Where the framing wants the camera for the points given, in world space, starting from the authored place;
  // with a floor (its top face), the safe area shows as little past its edges as the points allow.
  platform::Vector3 Solve(const platform::Vector3& authored, const std::vector<platform::Vector3>& points,
                          const platform::Bounds* floor = nullptr) const;

  void Awake() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Gather(const platform::Vector3& player);
  void LookUpMap();

  platform::Ref<platform::VirtualCamera> _camera;
  platform::Ref<platform::FramingTransposer> _body;
  platform::Vector3 _baseOffset{0.f};
  std::vector<platform::Vector3> _points;
  // The current map's exit, guards and floor, looked up again when the map changes and now and then.
  platform::Ref<Map> _map;
  platform::Bounds _floor;
  bool _hasFloor = false;
  platform::Ref<platform::GameObject> _exit;
  std::vector<platform::Ref<PolicemanBehavior>> _guards;
  int _framesToLookup = 0;
};

}  // namespace Qorvin
