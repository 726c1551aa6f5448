/*
 * Lets a button click send a named operation to an object found by path. Awake subscribes to the
 * Button on the same object, and each click goes to Run, which checks the operation, resolves the
 * target and sends. Failures are logged and return 0.
 */
#include "platform/ui/ButtonAction.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace platform {

void ButtonAction::Fields(FieldVisitor& v) {
  v("target", target);
  v("operation", operation);
}

void ButtonAction::Awake() {
  auto* button = GetComponent<Button>();
  if (!button) {
    Log::Error("ButtonAction on '" + gameObject().name() + "': no Button on the object");
    return;
  }
  button->onClick.AddListener(this, [this] { Run(); });
}

GameObject* ButtonAction::ResolveTarget() const {
  if (target.empty() || target == ".") return &gameObject();
  if (target.front() != '/') return gameObject().FindPath(target);
  // "/Menu/Panel" splits into the root "Menu" and the path "Panel" below it. For "/Menu" slash is
  // npos, so substr takes the whole name and the root itself is returned.
  const std::string rest = target.substr(1);
  const size_t slash = rest.find('/');
  GameObject* root = Engine::Current().FindRoot(rest.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->FindPath(rest.substr(slash + 1));
}

int ButtonAction::Run() {
  const std::string where = "ButtonAction on '" + gameObject().name() + "'";
  // Checked before the target, so a misspelled operation is logged as unknown rather than as an
  // object that does not answer.
  if (!AnimationEvents::IsRegistered(operation)) {
    Log::Error(where + ": unknown operation '" + operation + "'");
    return 0;
  }
  GameObject* object = ResolveTarget();
  if (!object) {
    Log::Error(where + ": no object at '" + target + "'");
    return 0;
  }
  const int called = AnimationEvents::Send(*object, operation);
  if (called == 0) Log::Error(where + ": nothing at '" + target + "' answers '" + operation + "'");
  return called;
}

}  // namespace platform
