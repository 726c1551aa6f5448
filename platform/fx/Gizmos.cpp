/*
 * Records debug lines and spheres in lists held by the shared FxRuntime, each entry stamped with
 * the colour current when it is drawn. Collect empties those lists, then walks the active part of
 * the selected object's tree so that the drawers found there fill them again. Anything drawn
 * before Collect is therefore dropped.
 */
#include "platform/fx/Gizmos.h"

#include "platform/engine/GameObject.h"
#include "platform/fx/detail/FxRuntime.h"

namespace platform {
namespace {

void CollectFrom(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // A snapshot of Refs, because a drawer's callback runs component code that may change the list;
  // each get() is tested for null before use.
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (auto& rc : components) {
    auto* drawer = dynamic_cast<GizmoDrawer*>(rc.get());
    if (!drawer) continue;
    FxRuntime::Get().gizmoColor = Color::white();
    drawer->OnDrawGizmosSelected();
  }
  // Listed only after the drawers ran, so children they added or removed are taken into account.
  std::vector<Ref<GameObject>> children;
  for (const auto& child : object.children()) children.emplace_back(child.get());
  for (auto& child : children)
    if (GameObject* o = child.get()) CollectFrom(*o);
}

}  // namespace

void Gizmos::SetColor(const Color& color) { FxRuntime::Get().gizmoColor = color; }
Color Gizmos::color() { return FxRuntime::Get().gizmoColor; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  auto& rt = FxRuntime::Get();
  rt.lines.push_back({from, to, rt.gizmoColor});
}

void Gizmos::DrawSphere(const Vector3& center, float radius) {
  auto& rt = FxRuntime::Get();
  rt.spheres.push_back({center, radius, rt.gizmoColor, false});
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  auto& rt = FxRuntime::Get();
  rt.spheres.push_back({center, radius, rt.gizmoColor, true});
}

void Gizmos::Select(GameObject* object) { FxRuntime::Get().selection = Ref<GameObject>(object); }
GameObject* Gizmos::selection() { return FxRuntime::Get().selection.get(); }
const std::vector<Gizmos::Line>& Gizmos::lines() { return FxRuntime::Get().lines; }
const std::vector<Gizmos::Sphere>& Gizmos::spheres() { return FxRuntime::Get().spheres; }

void Gizmos::Collect() {
  auto& rt = FxRuntime::Get();
  rt.lines.clear();
  rt.spheres.clear();
  if (GameObject* selected = rt.selection.get()) CollectFrom(*selected);
  // Keeps the last drawer's colour from leaking into later Draw calls.
  rt.gizmoColor = Color::white();
}

}  // namespace platform
