#include "app/ScriptedInput.h"

#include <algorithm>
#include <functional>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/sdk/AdPlacement.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"

namespace qorvin_app {
namespace {

using platform::GameObject;

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

bool EndsWith(const GameObject& o, const std::vector<std::string_view>& parts) {
  const GameObject* at = &o;
  for (auto p = parts.rbegin(); p != parts.rend(); ++p, at = at->parent())
    if (!at || at->name() != *p) return false;
  return true;
}

void Walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children()) Walk(*child, visit);
}

void EachObject(const std::function<void(GameObject&)>& visit) {
  platform::Engine* engine = platform::Engine::TryCurrent();
  if (!engine) return;
  for (const auto& root : engine->roots()) Walk(*root, visit);
}

platform::Component* UsableHandler(GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  for (const auto& c : o.components())
    if (auto* h = dynamic_cast<platform::PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->AcceptsPointer())
      return c.get();
  return nullptr;
}

// Drawing rank of each object under a screen canvas: higher draws above (root canvases by sortingOrder, ties in
// scene order, then hierarchy order within a canvas). Objects under no canvas rank below every canvas.
long DrawRank(const GameObject& target) {
  std::vector<platform::Canvas*> canvases = platform::UiSystem::RootCanvases();
  std::stable_sort(canvases.begin(), canvases.end(), [](const platform::Canvas* a, const platform::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  long rank = 0;
  long found = -1;
  for (platform::Canvas* c : canvases)
    Walk(c->gameObject(), [&](GameObject& o) {
      ++rank;
      if (&o == &target) found = rank;
    });
  return found;
}

}  // namespace

GameObject* FindPlayer() {
  GameObject *player = nullptr, *tagged = nullptr;
  EachObject([&](GameObject& o) {
    if (player) return;
    for (const auto& c : o.components())
      if (c->typeName() == "Player") player = &o;
    if (!tagged && o.activeInHierarchy() && o.CompareTag("Player")) tagged = &o;
  });
  return player ? player : tagged;
}

std::vector<GameObject*> FindByPathEnding(std::string_view path, bool includeInactive) {
  std::vector<GameObject*> out;
  const auto parts = Split(path);
  if (parts.empty()) return out;
  EachObject([&](GameObject& o) {
    if ((includeInactive || o.activeInHierarchy()) && EndsWith(o, parts)) out.push_back(&o);
  });
  return out;
}

namespace {

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The object of the first active pointer handler on o or above it: what a touch on o reaches.
const GameObject* HandlerObject(const GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<platform::PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// The centre of a control on the screen, or why a finger cannot reach it there; empty when it can.
std::string WhyNotReachable(const GameObject& control, platform::Vector2& centre) {
  const auto* rt = control.GetComponent<platform::RectTransform>();
  if (!rt) return "it has no place on the screen";
  const platform::Canvas* canvas = rt->rootCanvas();
  if (!canvas || !canvas->isScreenSpace()) return "it is not on a screen canvas";
  centre = platform::Vector2(0.f);
  for (const auto& corner : rt->GetWorldCorners()) centre += platform::Vector2(corner) * 0.25f;
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  if (!(centre.x >= 0.f && centre.x <= w && centre.y >= 0.f && centre.y <= h)) return "it is off screen";
  if (std::string ad = platform::AdPlacement::CoverAt(centre); !ad.empty()) return "covered by " + ad;
  const auto hits = platform::UiInput::RaycastAll(centre);
  if (hits.empty()) return "nothing at its centre takes a touch";
  if (HandlerObject(hits.front()) != &control) return "covered by " + PathOf(*hits.front());
  return {};
}

}  // namespace

std::string TapControl(std::string_view path) {
  if (path == kAdCloseControl) {
    platform::SimulatedMediationSdk* ads = platform::Sdk::SimulatedMediation();
    if (!ads || !ads->isFullscreenAdShowing()) return "no full-screen ad to close";
    if (Input().closeAd)
      Input().closeAd();
    else
      ads->CloseShowingAd();
    return {};
  }
  // Of several matches the one drawn on top that a finger can reach; refused with the top one's cover.
  std::vector<std::pair<long, GameObject*>> matches;
  for (GameObject* o : FindByPathEnding(path, false))
    if (UsableHandler(*o)) matches.emplace_back(DrawRank(*o), o);
  if (matches.empty()) return "no active button named '" + std::string(path) + "'";
  std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string refusal;
  for (const auto& [rank, o] : matches) {
    platform::Vector2 centre(0.f);
    std::string why = WhyNotReachable(*o, centre);
    if (why.empty()) {
      platform::UiInput::TapAt(centre);
      return {};
    }
    if (refusal.empty()) refusal = "tap '" + std::string(path) + "' refused: " + why;
  }
  return refusal;
}

bool TapPathEnding(std::string_view path) {
  const std::string why = TapControl(path);
  if (!why.empty()) platform::Log::Warning("script: " + why);
  return why.empty();
}

bool TypeInto(std::string_view path, std::string_view text, bool replace) {
  platform::InputField* field = nullptr;
  long best = -2;
  for (GameObject* o : FindByPathEnding(path, false)) {
    auto* f = o->GetComponent<platform::InputField>();
    if (!f || !f->IsInteractable()) continue;
    const long rank = DrawRank(*o);
    if (rank > best) best = rank, field = f;
  }
  if (!field) return false;
  if (platform::InputField* focused = platform::UiSystem::Get().focused.get(); focused && focused != field)
    focused->DeactivateInputField();
  if (!field->isFocused()) field->ActivateInputField();
  // One key press per character at most: a field that refuses to shrink cannot hold the run.
  for (size_t left = field->text().size(); replace && left > 0 && !field->text().empty(); --left)
    platform::UiInput::Backspace();
  platform::UiInput::TypeText(text);
  return true;
}

// The stick's up is the camera's forward laid on the ground, as the player holding the phone sees it.
platform::Vector2 JoystickTowards(const platform::Vector3& direction, const platform::Quaternion& cameraRotation) {
  platform::Vector3 forward = cameraRotation * platform::Vec3::forward;
  forward.y = 0.f;
  // A camera looking straight down has no forward on the ground: its top edge points ahead.
  if (glm::length(forward) < 1e-4f) forward = cameraRotation * platform::Vec3::up, forward.y = 0.f;
  if (glm::length(forward) < 1e-4f) forward = platform::Vec3::forward;
  forward = glm::normalize(forward);
  const platform::Vector3 right(forward.z, 0.f, -forward.x);
  const platform::Vector2 stick(glm::dot(direction, right), glm::dot(direction, forward));
  const float length = glm::length(stick);
  return length > 1e-6f ? stick / length : platform::Vector2(0.f);
}

WalkStep SteerWalk(const ScriptAction& walk, bool first) {
  GameObject* player = FindPlayer();
  if (!player) {
    platform::Log::Warning("script: walkTo " + walk.Target() + ": no player in the scene");
    return WalkStep::Failed;
  }
  if (!player->activeInHierarchy()) {
    // Hidden while walking: the exit's lift took the player off the floor, and the walk is over.
    if (first) platform::Log::Warning("script: walkTo " + walk.Target() + ": the player is hidden");
    return WalkStep::Failed;
  }
  platform::Vector3 goal(walk.x, 0.f, walk.z);
  if (!walk.toPoint) {
    const auto found = FindByPathEnding(walk.name, false);
    if (found.empty()) {
      platform::Log::Warning("script: walkTo: no active object named '" + walk.name + "'");
      return WalkStep::Failed;
    }
    goal = found.front()->transform().position();
  }
  // On the ground only: the goal's height (a raised exit, a lift) does not keep the walk from arriving.
  platform::Vector3 to = goal - player->transform().position();
  to.y = 0.f;
  if (glm::length(to) <= walk.within) return WalkStep::Arrived;
  const platform::Camera* camera = platform::Camera::main();
  const platform::Quaternion view = camera ? camera->transform().rotation() : platform::Quaternion(1, 0, 0, 0);
  const platform::Vector2 stick = JoystickTowards(to, view);
  if (!platform::UiInput::SetJoystick(stick.x, stick.y)) {
    platform::Log::Warning("script: walkTo " + walk.Target() + ": no active joystick to hold");
    return WalkStep::Failed;
  }
  return WalkStep::Walking;
}

namespace {

// The object an aimAt line keeps the pointer on; empty once a pointer line took over.
std::string& AimTarget() {
  static std::string target;
  return target;
}

}  // namespace

std::string AimAtNamed(std::string_view path) {
  const auto found = FindByPathEnding(path, false);
  const platform::Camera* camera = platform::Camera::main();
  if (found.empty() || !camera) return "aimAt: no active object named '" + std::string(path) + "' in view";
  const platform::Vector3 screen = camera->WorldToScreenPoint(found.front()->transform().position());
  // Behind the camera the projection comes out mirrored onto the screen: a point nobody sees there.
  if (!(screen.z > 0.f)) return "aimAt '" + std::string(path) + "' refused: it is behind the camera";
  platform::UiInput::SetPointerPosition(platform::Vector2(screen.x, screen.y));
  return {};
}

void ConnectScriptedInput() {
  InputBridge& input = Input();
  input.tap = [](const std::string& name) { return TapControl(name); };
  input.type = [](const std::string& name, const std::string& text, bool replace) {
    return TypeInto(name, text, replace);
  };
  input.joystick = [](float h, float v) {
    if (!platform::UiInput::SetJoystick(h, v)) platform::Log::Warning("script: no active joystick to hold");
  };
  input.release = [] { platform::UiInput::ReleaseJoystick(); };
  input.walk = [](const ScriptAction& walk, bool first) { return SteerWalk(walk, first); };
  input.dump = [](const std::string& name) { DumpNamed(name); };
  input.pointer = [](float x, float y) {
    AimTarget().clear();
    platform::UiInput::SetPointerPosition(platform::Vector2(x, y));
  };
  input.aimAt = [](const std::string& name) {
    AimTarget() = name;
    if (const std::string why = AimAtNamed(name); !why.empty()) platform::Log::Warning("script: " + why);
  };
  input.frame = [] {
    if (!AimTarget().empty()) AimAtNamed(AimTarget());  // said once, on its line; quiet frame after frame
  };
}

bool DumpNamed(std::string_view path) {
  const auto found = FindByPathEnding(path, true);
  auto active = std::find_if(found.begin(), found.end(), [](GameObject* o) { return o->activeInHierarchy(); });
  GameObject* target = active != found.end() ? *active : found.empty() ? nullptr : found.front();
  if (!target) {
    platform::Log::Warning("script: no object named '" + std::string(path) + "' to dump");
    return false;
  }
  if (!platform::Trace::Enabled()) platform::Log::Warning("script: dump " + std::string(path) + " needs --trace FILE");
  platform::Trace::Dump(*target);
  return true;
}

}  // namespace qorvin_app
