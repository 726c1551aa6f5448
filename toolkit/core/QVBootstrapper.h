#pragma once
// The start-up hook that brings the hub in before the first scene.

namespace Qorvin::Tessarel {

class QVBootstrapper {
 public:
  QVBootstrapper() = delete;

  // When no hub exists: instantiates the resource "QVManager" and keeps it across scenes. A missing template is
  // logged and the run goes on without a hub; one that is there but does not load or carries no hub refuses the
  // start (Engine::RefuseStart) with the reason.
  static void ExecuteQVManager();
};

}  // namespace Qorvin::Tessarel
