#pragma once
// Creation order of the hub and its managers (lower runs first, in creation, scene start and updates).
// The hub comes first because every manager registers through it; the data manager next because the others
// read the store at creation; the settings manager last because its window reads the language, data, sound,
// vibration and A/B managers when it is built.

namespace Qorvin::Tessarel {

struct ExecutionOrders {
  static constexpr int Hub = -1000;
  static constexpr int DataManager = -990;
  static constexpr int PushNotificationManager = -980;
  static constexpr int RequestManager = -970;
  static constexpr int ABTestingManager = -960;
  static constexpr int MmpManager = -950;
  static constexpr int TenjinManager = -945;
  static constexpr int I18nResourcesManager = -940;
  static constexpr int I18nManager = -930;
  static constexpr int SoundManager = -920;
  static constexpr int VibrationManager = -910;
  static constexpr int AnalyticsManager = -900;
  static constexpr int AdsManager = -890;
  static constexpr int FBManager = -880;
  static constexpr int FirebaseManager = -870;
  static constexpr int SettingManager = -800;
};

}  // namespace Qorvin::Tessarel
