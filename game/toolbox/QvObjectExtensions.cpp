/*
 * Finds, builds and restyles objects in a scene hierarchy. The lookups by name walk children in
 * order and hand back plain pointers to objects the hierarchy still owns; a miss is logged when
 * the caller asks for it. New children are created first and parented afterwards, either keeping
 * their world pose or placed at the parent's origin. The remaining functions spread a layer, a
 * material or a fade over a subtree.
 */
#include "game/toolbox/QvObjectExtensions.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/fx/Material.h"
#include "platform/fx/Renderer.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

std::string Missing(const platform::GameObject& that, std::string_view n) {
  return that.name() + " do not have object " + std::string(n);
}

// The starting object itself is not tested. A whole branch is searched before the next sibling, so
// with children A (holding X) and X, a search for X returns the one inside A.
platform::GameObject* FindRec(const platform::GameObject& object, std::string_view n) {
  for (const auto& child : object.children()) {
    if (child->name() == n) return child.get();
    if (platform::GameObject* found = FindRec(*child, n)) return found;
  }
  return nullptr;
}

// Recursion stops at a match, so an X nested inside another X is not listed; matches come out in
// hierarchy order.
void CollectNamed(const platform::GameObject& object, std::string_view n, std::vector<platform::GameObject*>& out) {
  for (const auto& child : object.children()) {
    if (child->name() == n)
      out.push_back(child.get());
    else
      CollectNamed(*child, n, out);
  }
}

// Position and scale are written after parenting because they are relative to the parent; set
// earlier, they would not be certain to hold under it. Rotation is not touched here.
void SetParentAtOrigin(platform::GameObject& child, platform::GameObject& parent) {
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(platform::Vec3::zero);
  child.transform().SetLocalScale(platform::Vec3::one);
}

}  // namespace

// t is only compared with null, which is why a pointer to an object or to a component of any type
// can be passed.
void QvObjectExtensions::_AssertObject(const platform::GameObject& that, const void* t, std::string_view n,
                                       bool assert) {
  if (assert && !t) platform::Log::Warning(Missing(that, n));
}

platform::GameObject* QvObjectExtensions::GetChildObjectByName(const platform::GameObject& that, std::string_view n,
                                                               bool assert) {
  platform::GameObject* found = nullptr;
  for (const auto& child : that.children())
    if (child->name() == n) {
      // The first match wins; later siblings of the same name are not reached.
      found = child.get();
      break;
    }
  _AssertObject(that, found, n, assert);
  return found;
}

platform::GameObject* QvObjectExtensions::GetChildObjectByNameRec(const platform::GameObject& that, std::string_view n,
                                                                  bool assert) {
  platform::GameObject* found = FindRec(that, n);
  _AssertObject(that, found, n, assert);
  return found;
}

std::vector<platform::GameObject*> QvObjectExtensions::GetChildObjectsByNameRec(const platform::GameObject& that,
                                                                                std::string_view n, bool assert) {
  std::vector<platform::GameObject*> found;
  CollectNamed(that, n, found);
  // Logged here and not through _AssertObject, since the result is a list and this miss is
  // reported as an error, not a warning.
  if (assert && found.empty()) platform::Log::Error(Missing(that, n));
  return found;
}

platform::GameObject* QvObjectExtensions::GetChildObjectByNameStart(const platform::GameObject& that,
                                                                    std::string_view n, bool assert) {
  platform::GameObject* found = nullptr;
  // The prefix test is case-sensitive: "Slot" finds "Slot1" and also "Slots". An empty n matches
  // the first child.
  for (const auto& child : that.children())
    if (std::string_view(child->name()).starts_with(n)) {
      found = child.get();
      break;
    }
  _AssertObject(that, found, n, assert);
  return found;
}

platform::GameObject& QvObjectExtensions::AddChildObject(platform::GameObject& that, std::string_view n) {
  platform::GameObject& child = platform::GameObject::Create(std::string(n));
  // Parented as any object is by default: it keeps the world pose it was made with.
  child.transform().SetParent(&that.transform());
  return child;
}

platform::GameObject& QvObjectExtensions::AddChildObjectRT(platform::GameObject& that, std::string_view n, float x,
                                                           float y) {
  platform::GameObject& child = platform::GameObject::Create(std::string(n));
  platform::RectTransform* rect = platform::RectTransform::Of(child);
  SetParentAtOrigin(child, that);
  rect->SetSizeDelta({x, y});
  return child;
}

// Children are visited without a test for being active, unlike Collect in the header.
void QvObjectExtensions::SetLayerRec(platform::GameObject& that, int layer) {
  that.SetLayer(layer);
  for (const auto& child : that.children()) SetLayerRec(*child, layer);
}

// Every renderer found is handed the same pointer; no copy of the material is made here.
void QvObjectExtensions::ChangeAllMaterial(platform::GameObject& that, const std::shared_ptr<platform::Material>& mat) {
  for (platform::Renderer* renderer : that.GetComponentsInChildren<platform::Renderer>()) renderer->SetMaterial(mat);
}

void QvObjectExtensions::FadeAll(platform::GameObject& that, float fade, float time) {
  const auto fadeOne = [fade, time](platform::Graphic& graphic) {
    // Kill has to come before FadeTo: in the other order it would also end the fade just started.
    // Completing the old tween lets the new one start from that tween's end value.
    platform::Tweens::Kill(graphic, true);
    platform::Tweens::FadeTo(graphic, fade, time);
  };
  // Images and texts are gathered in separate passes, as they are different component types;
  // fadeOne takes both as Graphic.
  for (platform::Image* image : that.GetComponentsInChildren<platform::Image>()) fadeOne(*image);
  for (platform::TextBase* text : that.GetComponentsInChildren<platform::TextBase>()) fadeOne(*text);
}
