/*
 * Keeps the list of known canvases and lays out the root ones twice a frame through engine hooks.
 * AddCanvas appends and marks the order stale. RootCanvases reads the list through
 * CanvasesInSceneOrder, which sorts again only when stale, and then filters it by the canvases'
 * present state.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// Where an object stands in the depth-first scene order: its index among the roots, then among each parent's
// children on the way down.
std::vector<size_t> ScenePlace(const GameObject& o, const Engine& engine) {
  // Collected from the object up and then reversed: the third child of the second root gives {2,
  // 1}, turned into {1, 2}. Vectors compare element by element, so a parent sorts before its
  // children.
  std::vector<size_t> place;
  const GameObject* at = &o;
  for (; at->parent(); at = at->parent()) {
    const auto& siblings = at->parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == at) place.push_back(i);
  }
  const auto& roots = engine.roots();
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i].get() == at) place.push_back(i);
  std::reverse(place.begin(), place.end());
  return place;
}
}  // namespace

UiSystem::UiSystem() {
  Engine& engine = Engine::Current();
  // Start sees laid-out rects, and so does the drawing.
  engine.AddHook(Phase::FrameStart, [this] {
    if (layoutEachFrame) SyncLayout();
  });
  engine.AddHook(Phase::Render, [this] {
    if (layoutEachFrame) SyncLayout();
  });
}

UiSystem& UiSystem::Get() { return Engine::Current().Service<UiSystem>(); }

void UiSystem::AddCanvas(Canvas& canvas) {
  _canvases.emplace_back(canvas);
  // The maximum means "not sorted yet" and makes the next CanvasesInSceneOrder call sort.
  _orderVersion = std::numeric_limits<uint64_t>::max();
}

const std::vector<Ref<Canvas>>& UiSystem::CanvasesInSceneOrder() {
  if (_orderVersion == GameObject::structureVersion()) return _canvases;
  // Dead references go first: ScenePlace needs the object, and the copy back below relies on both
  // lists having the same length.
  std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
  std::vector<std::pair<std::vector<size_t>, Ref<Canvas>>> placed;
  for (const Ref<Canvas>& c : _canvases) placed.emplace_back(ScenePlace(c->gameObject(), Engine::Current()), c);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < placed.size(); ++i) _canvases[i] = placed[i].second;
  _orderVersion = GameObject::structureVersion();
  return _canvases;
}

std::vector<Canvas*> UiSystem::RootCanvases() {
  std::vector<Canvas*> out;
  Engine* e = Engine::TryCurrent();
  UiSystem* ui = e ? e->FindService<UiSystem>() : nullptr;
  if (!ui) return out;
  for (const Ref<Canvas>& ref : ui->CanvasesInSceneOrder())
    if (Canvas* c = ref.get(); c && c->enabled() && c->gameObject().activeInHierarchy() && c->isRootCanvas())
      out.push_back(c);
  return out;
}

void UiSystem::SyncLayout() {
  for (Canvas* canvas : RootCanvases()) canvas->LayOut();
}

}  // namespace platform
