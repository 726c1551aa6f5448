#include "app/ScriptedInput.h"

#include <algorithm>
#include <functional>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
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

GameObject* FindPlayer() {
  GameObject* player = nullptr;
  EachObject([&](GameObject& o) {
    if (!player && o.activeInHierarchy() && o.CompareTag("Player")) player = &o;
  });
  return player;
}

}  // namespace

std::vector<GameObject*> FindByPathEnding(std::string_view path, bool includeInactive) {
  std::vector<GameObject*> out;
  const auto parts = Split(path);
  if (parts.empty()) return out;
  EachObject([&](GameObject& o) {
    if ((includeInactive || o.activeInHierarchy()) && EndsWith(o, parts)) out.push_back(&o);
  });
  return out;
}

bool TapPathEnding(std::string_view path) {
  platform::Component* target = nullptr;
  long best = -2;
  for (GameObject* o : FindByPathEnding(path, false)) {
    platform::Component* h = UsableHandler(*o);
    if (!h) continue;
    const long rank = DrawRank(*o);
    if (rank > best) best = rank, target = h;
  }
  auto* handler = dynamic_cast<platform::PointerHandler*>(target);
  if (!handler) return false;
  if (platform::InputField* f = platform::UiSystem::Get().focused.get(); f && f != target) f->DeactivateInputField();
  platform::Vector2 at(0.f);
  if (auto* rt = target->gameObject().GetComponent<platform::RectTransform>()) at = rt->screenPosition();
  const platform::Ref<platform::Component> alive(target);
  const auto e = platform::PointerEventData::At(-1000, at, at, at);
  handler->OnPointerDown(e);
  if (alive) handler->OnPointerUp(e);
  if (alive) handler->OnPointerClick(e);
  return true;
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

WalkStep SteerWalk(const ScriptAction& walk) {
  GameObject* player = FindPlayer();
  if (!player) {
    platform::Log::Warning("script: walkTo " + walk.Target() + ": no active object tagged 'Player'");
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

bool AimAtNamed(std::string_view path) {
  const auto found = FindByPathEnding(path, false);
  if (found.empty()) return false;
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return false;
  const platform::Vector3 screen = camera->WorldToScreenPoint(found.front()->transform().position());
  platform::UiInput::SetPointerPosition(platform::Vector2(screen.x, screen.y));
  return true;
}

void ConnectScriptedInput() {
  InputBridge& input = Input();
  input.tap = [](const std::string& name) { return TapPathEnding(name); };
  input.type = [](const std::string& name, const std::string& text, bool replace) {
    return TypeInto(name, text, replace);
  };
  input.joystick = [](float h, float v) {
    if (!platform::UiInput::SetJoystick(h, v)) platform::Log::Warning("script: no active joystick to hold");
  };
  input.release = [] { platform::UiInput::ReleaseJoystick(); };
  input.walk = [](const ScriptAction& walk) { return SteerWalk(walk); };
  input.dump = [](const std::string& name) { DumpNamed(name); };
  input.pointer = [](float x, float y) {
    AimTarget().clear();
    platform::UiInput::SetPointerPosition(platform::Vector2(x, y));
  };
  input.aimAt = [](const std::string& name) {
    AimTarget() = name;
    if (!AimAtNamed(name)) platform::Log::Warning("script: aimAt: no active object named '" + name + "' in view");
  };
  input.frame = [] {
    if (!AimTarget().empty()) AimAtNamed(AimTarget());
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
