/*
 * Turns screen points, object names and typed text into calls on PointerHandler components and on
 * the focused field. PointerDown finds the handler under the point and stores it in
 * UiSystem::touches by pointer id. PointerMove and PointerUp then go to that stored handler
 * wherever the finger is, and the release clicks only if the same handler is on top at that point.
 * TapNamed passes over both the raycast and the touch map and calls the handler directly. Without
 * a current engine the entry points change nothing and return false, null, zero or an empty list.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// The id TapAt keeps its touch under. Real pointers must not use it, or a tap would release their
// touch first.
constexpr int kTapPointer = -1000;

// Raycast targets of a canvas in drawing order (later draws above).
void CollectGraphics(GameObject& o, std::vector<Graphic*>& out, bool canvasRoot) {
  if (!o.activeInHierarchy()) return;
  // A disabled nested canvas takes its whole subtree out of the hits. The root is exempt because
  // RootCanvases has already checked it.
  if (!canvasRoot)
    if (const auto* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled()) out.push_back(g);
  for (const auto& child : o.children()) CollectGraphics(*child, out, false);
}

// Top first: canvases from the highest sorting order down, and within one canvas the graphic drawn last first.
std::vector<Graphic*> Hits(const Vector2& p) {
  std::vector<Canvas*> canvases = UiSystem::RootCanvases();
  // Ascending and stable, then walked backwards, which puts the later canvas first on ties. Scene
  // order A(0), B(1), C(0) sorts to A, C, B and is visited as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> hits;
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (!(*c)->isScreenSpace()) continue;
    std::vector<Graphic*> drawn;
    CollectGraphics((*c)->gameObject(), drawn, true);
    for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
      const RectTransform* rt = (*g)->rectTransform();
      if (rt && rt->ContainsScreenPoint(p)) hits.push_back(*g);
    }
  }
  return hits;
}

// Gives null both for a null component and for one that takes no touches, so callers need only
// test the result.
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The first active handler on the object or above it.
Component* HandlerFor(GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (AsHandler(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Looks at the front hit alone. If neither its object nor a parent has an active handler the
// result is null, even with a button further down the list.
Component* TopHandler(const Vector2& p) {
  const auto hits = Hits(p);
  return hits.empty() ? nullptr : HandlerFor(&hits.front()->gameObject());
}

// A touch that goes anywhere but the focused field ends its edit.
void Unfocus(UiSystem& ui, const Component* target) {
  // A null target, from a touch on nothing, ends the edit too.
  if (InputField* f = ui.focused.get(); f && f != target) f->DeactivateInputField();
}

// Stricter than HandlerFor: it stays on this one object and also asks AcceptsPointer(), so named
// taps pass over a control that is not interactable.
Component* UsableHandler(GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  for (const auto& c : o.components())
    if (PointerHandler* h = AsHandler(c.get()); h && c->isActiveAndEnabled() && h->AcceptsPointer()) return c.get();
  return nullptr;
}

Component* FindNamed(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  // A matching name without a usable handler does not end the search; it goes on into the children
  // and then the siblings.
  if (o.name() == name)
    if (Component* h = UsableHandler(o)) return h;
  for (const auto& child : o.children())
    if (Component* h = FindNamed(*child, name)) return h;
  return nullptr;
}

Component* FindByPath(Engine& engine, std::string_view path) {
  // "Canvas/MenuHome/bPlay" splits into the root name "Canvas" and the rest "MenuHome/bPlay".
  // Several roots may share a name, so a root where the path fails does not stop the loop.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& root : engine.roots()) {
    if (root->name() != first) continue;
    GameObject* o = rest.empty() ? root.get() : root->FindPath(rest);
    if (o)
      if (Component* h = UsableHandler(*o)) return h;
  }
  return nullptr;
}

}  // namespace

Vector2 UiInput::pointerPosition() { return Engine::TryCurrent() ? UiSystem::Get().pointerPosition : Vector2(0.f); }

void UiInput::SetPointerPosition(const Vector2& screenPoint) {
  if (Engine::TryCurrent()) UiSystem::Get().pointerPosition = screenPoint;
}

bool UiInput::PointerDown(int pointerId, const Vector2& screenPoint) {
  if (!Engine::TryCurrent()) return false;
  UiSystem& ui = UiSystem::Get();
  ui.pointerPosition = screenPoint;
  // A second down with the same id first ends the earlier touch. Overwriting the entry would leave
  // its handler without an OnPointerUp.
  if (ui.touches.count(pointerId)) PointerUp(pointerId, screenPoint);
  Component* target = TopHandler(screenPoint);
  Unfocus(ui, target);
  PointerHandler* h = AsHandler(target);
  if (!h) return false;
  // Asked before OnPointerDown runs, so the result tells what the touch found and not what the
  // handler made of it. The touch is stored either way.
  const bool accepts = h->AcceptsPointer();
  ui.touches[pointerId] = UiSystem::Touch{Ref<Component>(target), screenPoint, screenPoint};
  h->OnPointerDown(PointerEventData::At(pointerId, screenPoint, screenPoint, screenPoint));
  return accepts;
}

void UiInput::PointerMove(int pointerId, const Vector2& screenPoint) {
  if (!Engine::TryCurrent()) return;
  UiSystem& ui = UiSystem::Get();
  ui.pointerPosition = screenPoint;
  auto it = ui.touches.find(pointerId);
  if (it == ui.touches.end()) return;
  // Copied before the entry is overwritten: the drag event needs the previous point beside the new
  // one.
  const Vector2 last = it->second.last;
  const Vector2 press = it->second.press;
  it->second.last = screenPoint;
  Component* c = it->second.handler.get();
  if (PointerHandler* h = AsHandler(c)) h->OnDrag(PointerEventData::At(pointerId, screenPoint, press, last));
}

bool UiInput::PointerUp(int pointerId, const Vector2& screenPoint) {
  if (!Engine::TryCurrent()) return false;
  UiSystem& ui = UiSystem::Get();
  ui.pointerPosition = screenPoint;
  auto it = ui.touches.find(pointerId);
  if (it == ui.touches.end()) return false;
  // The touch is copied and erased before any handler runs. A handler that starts or cancels
  // touches would otherwise change the map under the iterator.
  const UiSystem::Touch touch = it->second;
  ui.touches.erase(it);
  Component* c = touch.handler.get();
  PointerHandler* h = AsHandler(c);
  if (!h) return false;
  const PointerEventData e = PointerEventData::At(pointerId, screenPoint, touch.press, touch.last);
  h->OnPointerUp(e);
  // A click needs the touch to end on the handler it went down on.
  if (TopHandler(screenPoint) != c || !h->AcceptsPointer()) return false;
  h->OnPointerClick(e);
  return true;
}

void UiInput::CancelAll() {
  if (!Engine::TryCurrent()) return;
  UiSystem& ui = UiSystem::Get();
  // Handlers get their OnPointerUp with the map already empty, so they may start new touches. The
  // clear() is needed because a moved-from map has no guaranteed content. No click follows, unlike
  // in PointerUp.
  auto touches = std::move(ui.touches);
  ui.touches.clear();
  for (auto& [id, touch] : touches)
    if (PointerHandler* h = AsHandler(touch.handler.get()))
      h->OnPointerUp(PointerEventData::At(id, touch.last, touch.press, touch.last));
}

bool UiInput::TapAt(const Vector2& screenPoint) {
  // The answer comes from the press; whether the release went on to click is not reported.
  const bool reached = PointerDown(kTapPointer, screenPoint);
  PointerUp(kTapPointer, screenPoint);
  return reached;
}

bool UiInput::TapNamed(std::string_view nameOrPath) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || nameOrPath.empty()) return false;
  Component* target = nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    target = FindByPath(*engine, nameOrPath);
  } else {
    for (const auto& root : engine->roots())
      if ((target = FindNamed(*root, nameOrPath))) break;
  }
  PointerHandler* h = AsHandler(target);
  if (!h) return false;
  Unfocus(UiSystem::Get(), target);
  Vector2 at(0.f);
  // A target without a RectTransform is tapped at (0, 0).
  if (auto* rt = target->gameObject().GetComponent<RectTransform>()) at = rt->screenPosition();
  // The handler may destroy its own object in OnPointerDown or OnPointerUp. The remaining calls
  // are then skipped, and the tap still counts as delivered.
  const Ref<Component> alive(target);
  const PointerEventData e = PointerEventData::At(kTapPointer, at, at, at);
  h->OnPointerDown(e);
  if (alive) h->OnPointerUp(e);
  if (alive) h->OnPointerClick(e);
  return true;
}

Joystick* UiInput::FindJoystick() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  for (const auto& root : engine->roots())
    for (Joystick* j : root->GetComponentsInChildren<Joystick>())
      if (j->isActiveAndEnabled()) return j;
  return nullptr;
}

bool UiInput::SetJoystick(float horizontal, float vertical) {
  Joystick* j = FindJoystick();
  if (!j) return false;
  j->SetInput({horizontal, vertical});
  return true;
}

void UiInput::ReleaseJoystick() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  for (const auto& root : engine->roots())
    for (Joystick* j : root->GetComponentsInChildren<Joystick>(true))
      if (j->isPress()) j->Release();
}

void UiInput::TypeText(std::string_view text) {
  if (!Engine::TryCurrent()) return;
  if (InputField* f = UiSystem::Get().focused.get()) f->AppendText(text);
}

void UiInput::Backspace() {
  if (!Engine::TryCurrent()) return;
  if (InputField* f = UiSystem::Get().focused.get()) f->Backspace();
}

void UiInput::EndEdit() {
  if (!Engine::TryCurrent()) return;
  if (InputField* f = UiSystem::Get().focused.get()) f->DeactivateInputField();
}

// Uses the same hit list as touches, one entry per graphic, so an object with two graphics under
// the point appears twice.
std::vector<GameObject*> UiInput::RaycastAll(const Vector2& screenPoint) {
  std::vector<GameObject*> out;
  if (!Engine::TryCurrent()) return out;
  for (Graphic* g : Hits(screenPoint)) out.push_back(&g->gameObject());
  return out;
}

}  // namespace platform
