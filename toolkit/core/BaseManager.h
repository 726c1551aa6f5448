#pragma once
// Base component of the hub, of every toolkit manager, of the rate popup and of the translated texts: the
// shared hub reference, and a destruction step that is skipped while the app quits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Qorvin::Tessarel {

class QVManager;
class QVConfig;

class BaseManager : public platform::Component {
 public:
  // The hub; set by the hub's creation step, every manager registers through it.
  static inline platform::Ref<QVManager> QVMANAGER;

  // The hub through QVMANAGER (null while there is none).
  QVManager* qvManager() const;
  void SetQvManager(QVManager* hub);

  // Registers self in the hub's property of its type (a manager's creation step); nothing while no hub.
  template <class T>
  void RegisterOnHub(T* self) const;
  // Another manager of the hub by type (QVManager's Property lists them), or null while the hub or that
  // manager is absent. Defined in QVManager.h.
  template <class T>
  T* Sibling() const;
  // A manager of toolkit/online as the core sees it (HubLinks.h), for code that has only its declaration.
  template <class Link, class T>
  Link* SiblingLink() const;
  // The hub's settings asset, or null while there is no hub.
  const QVConfig* HubConfig() const;

  // Set when the app quits; overrides of OnApplicationQuit call this one.
  void OnApplicationQuit() override;
  // Runs OnDestroyNotQuitting unless the app is quitting.
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

  bool isQuitting = false;
};

}  // namespace Qorvin::Tessarel
