#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
void CollectRootCanvases(GameObject& o, std::vector<Canvas*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* c = o.GetComponent<Canvas>()) {
    if (c->enabled()) out.push_back(c);
    return;  // what lies below belongs to this canvas (or is hidden with it)
  }
  for (const auto& child : o.children()) CollectRootCanvases(*child, out);
}
}  // namespace

UiSystem::UiSystem() {
  Engine& engine = Engine::Current();
  // Start sees laid-out rects, and so does the drawing.
  engine.AddHook(Phase::FrameStart, [this] { SyncLayout(); });
  engine.AddHook(Phase::Render, [this] { SyncLayout(); });
}

UiSystem& UiSystem::Get() { return Engine::Current().Service<UiSystem>(); }

std::vector<Canvas*> UiSystem::RootCanvases() {
  std::vector<Canvas*> out;
  if (Engine* e = Engine::TryCurrent())
    for (const auto& root : e->roots()) CollectRootCanvases(*root, out);
  return out;
}

void UiSystem::SyncLayout() {
  for (Canvas* canvas : RootCanvases()) {
    canvas->ApplyScreenTransform();
    for (RectTransform* rt : canvas->gameObject().GetComponentsInChildren<RectTransform>())
      rt->ForceUpdateRectTransforms();
  }
}

}  // namespace platform
