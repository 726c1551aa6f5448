#pragma once
// The toolkit's settings asset: the game's ids at the publisher and the ad networks, feature switches, ad
// timings, A/B settings and log categories. The hub template names the asset; its values live in
// resources/Settings/QVConfig.asset.json. Fields keep their asset names.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/Resources.h"
#include "toolkit/core/QVLogCategories.h"

namespace Qorvin::Tessarel {

class QVConfig : public platform::ScriptableAsset {
 public:
  // A scheduled notification (kept for the authors; nothing reads it on this platform).
  struct Notification {
    std::string key, title, message;
    int minutes = 0;
    bool repeats = false;
    bool optionAlert = true, optionSound = true, optionBadge = true;
    int numberBadge = 0;
    void Fields(platform::FieldVisitor& v);
  };

  // The game-information document the publisher's back office hands out, from which the authors fill this
  // asset at edit time (nothing at run time reads it). Members keep the document's names.
  struct GameInfoAdUnits {
    std::string interstitial, rewarded, banner;
  };
  struct GameInfoApplovin {
    struct {
      GameInfoAdUnits ios, android;
    } adunits;
  };
  struct GameInfoMmps {
    struct {
      bool active = false;
      std::string app_token;
    } adjust;
    struct {
      bool active = false;
    } tenjin;
  };
  struct GameInfoAps {
    std::string app_id, interstitial, rewarded, banner;
  };
  struct GameInfoData {
    std::string key;
    bool isQorvin = false;
    std::string name, android_key, ios_bundle_id, ios_key, facebook_app_id, facebook_client_token, admob_android_app_id,
        admob_ios_app_id, google_services_ios, google_services_android;
    GameInfoApplovin applovin;
    GameInfoMmps mmps;
    GameInfoAps aps_ios, aps_android;
  };
  // The document's root.
  struct GameInfo {
    GameInfoData data;
  };

  // Toolkit version, shown in the settings window and sent in the session report.
  static constexpr const char* VERSION = "2.10.1";

  std::string gameQvId;
  bool Vibration = false;
  bool VibrationDebugLog = false;
  bool SoundEffect = false;
  bool SoundMusic = false;
  bool NotifAuthorizationAlert = true, NotifAuthorizationBadge = true, NotifAuthorizationSound = true;
  std::vector<Notification> NotificationsAuto;
  int ABVersion = 1;
  std::string ABForcedSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool UseBanners = true;
  bool UseBannersInEditor = true;
  bool TransparentBannerBackground = false;
  float InterstitialInterval = 20.0f;
  bool rewardedResetDelay = false;
  bool useCustomFirstInterDelay = false;
  float firstInterstitialDelay = 300.0f;
  bool PauseGameDuringAd = true;
  QVLogCategories activeLogs = QVLogCategories::None;
  bool overrideSettingsWindow = false;
  // Resource path of the replacement settings window template ("" for none).
  std::string newSettingsWindowTemplate;
  std::string Name;
  std::string FbAppId;
  std::string FbClientToken;
  std::string appleId;
  bool MmpTenjin = true;
  std::string AdMobAndroidAppId, AdMobIosAppId;
  std::string IosInterstitial, IosRewarded, IosBanner;
  std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
  std::string AmazonIosAppID, AmazonIosInterstitial, AmazonIosRewarded, AmazonIosBanner;
  std::string AmazonAndroidAppID, AmazonAndroidInterstitial, AmazonAndroidRewarded, AmazonAndroidBanner;
  // Scheme, host and port of the publisher's games API in production (the launch setting "api-base" wins).
  std::string gamesApiOrigin;

  // The asset "QVConfigData" from the resources (nothing calls it: the hub template holds the asset).
  static std::shared_ptr<QVConfig> Create();
  // Logs the warning "[Tessarel][CONFIG]" followed directly by msg.
  static void LogWarning(std::string_view msg);
  // The device's unique identifier.
  static std::string deviceKey();

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin::Tessarel
