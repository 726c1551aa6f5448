#pragma once
// Base component of the hub, of every toolkit manager, of the rate popup and of the translated texts: the
// shared hub reference, and a destruction step that is skipped while the app quits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Qorvin::Tessarel {

class QVManager;

class BaseManager : public platform::Component {
 public:
  // The hub; set by the hub's creation step, every manager registers through it.
  static inline platform::Ref<QVManager> QVMANAGER;

  // The hub through QVMANAGER (null while there is none).
  QVManager* qvManager() const;
  void SetQvManager(QVManager* hub);

  // Set when the app quits; overrides of OnApplicationQuit call this one.
  void OnApplicationQuit() override;
  // Runs OnDestroyNotQuitting unless the app is quitting.
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

  bool isQuitting = false;
};

}  // namespace Qorvin::Tessarel
