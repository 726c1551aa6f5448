/*
 * Registers itself on the hub at creation, with an order that places it after the data manager.
 */
#include "toolkit/core/PushNotificationManager.h"

#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

int PushNotificationManager::ExecutionOrder() const { return ExecutionOrders::PushNotificationManager; }

void PushNotificationManager::Awake() { RegisterOnHub(this); }

}  // namespace Qorvin::Tessarel
