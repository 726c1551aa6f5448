/*
 * Pairs the fields of the settings asset with their names in the asset, and gives the few helpers
 * that load it, warn about it and name the device. A platform::FieldVisitor handed to one of the
 * two Fields methods gets each name together with a reference to the member itself. The values
 * then sit in plain members, which QVManager shares with the rest of the toolkit.
 */
#include "toolkit/core/QVConfig.h"

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Log.h"

namespace Qorvin::Tessarel {

// NotificationsAuto is a list of this struct, so the names here are those of one list element,
// apart from the names of the asset's own fields.
void QVConfig::Notification::Fields(platform::FieldVisitor& v) {
  v("key", key);
  v("title", title);
  v("message", message);
  v("minutes", minutes);
  v("repeats", repeats);
  v("optionAlert", optionAlert);
  v("optionSound", optionSound);
  v("optionBadge", optionBadge);
  v("numberBadge", numberBadge);
}

// Returns what Load gives and puts no default in its place, unlike QVManager::Awake, which makes a
// QVConfig when the hub has none.
std::shared_ptr<QVConfig> QVConfig::Create() { return platform::Resources::Load<QVConfig>("QVConfigData"); }

// No space is added after the prefix: "x" is logged as "[Tessarel][CONFIG]x".
void QVConfig::LogWarning(std::string_view msg) { platform::Log::Warning("[Tessarel][CONFIG]" + std::string(msg)); }

std::string QVConfig::deviceKey() { return platform::DeviceInfo::deviceUniqueIdentifier(); }

// A member without a line here is never shown to the visitor and keeps its initial value from the
// header, so a new setting needs both. The quoted names belong to the asset: changing one alone
// cuts the member off from the value stored under the old name.
void QVConfig::Fields(platform::FieldVisitor& v) {
  v("gameQvId", gameQvId);
  v("Vibration", Vibration);
  v("VibrationDebugLog", VibrationDebugLog);
  v("SoundEffect", SoundEffect);
  v("SoundMusic", SoundMusic);
  v("NotifAuthorizationAlert", NotifAuthorizationAlert);
  v("NotifAuthorizationBadge", NotifAuthorizationBadge);
  v("NotifAuthorizationSound", NotifAuthorizationSound);
  v("NotificationsAuto", NotificationsAuto);
  v("ABVersion", ABVersion);
  v("ABForcedSample", ABForcedSample);
  v("ABSamples", ABSamples);
  v("ABDebugLog", ABDebugLog);
  v("UseBanners", UseBanners);
  v("UseBannersInEditor", UseBannersInEditor);
  v("TransparentBannerBackground", TransparentBannerBackground);
  v("InterstitialInterval", InterstitialInterval);
  v("rewardedResetDelay", rewardedResetDelay);
  v("useCustomFirstInterDelay", useCustomFirstInterDelay);
  v("firstInterstitialDelay", firstInterstitialDelay);
  v("PauseGameDuringAd", PauseGameDuringAd);
  // QVManager::Awake overwrites this member and ABDebugLog outside test builds, so after that they
  // no longer show what the asset holds.
  v("activeLogs", activeLogs);
  v("overrideSettingsWindow", overrideSettingsWindow);
  v("newSettingsWindowTemplate", newSettingsWindowTemplate);
  v("Name", Name);
  v("FbAppId", FbAppId);
  v("FbClientToken", FbClientToken);
  v("appleId", appleId);
  v("MmpTenjin", MmpTenjin);
  v("AdMobAndroidAppId", AdMobAndroidAppId);
  v("AdMobIosAppId", AdMobIosAppId);
  v("IosInterstitial", IosInterstitial);
  v("IosRewarded", IosRewarded);
  v("IosBanner", IosBanner);
  v("AndroidInterstitial", AndroidInterstitial);
  v("AndroidRewarded", AndroidRewarded);
  v("AndroidBanner", AndroidBanner);
  v("AmazonIosAppID", AmazonIosAppID);
  v("AmazonIosInterstitial", AmazonIosInterstitial);
  v("AmazonIosRewarded", AmazonIosRewarded);
  v("AmazonIosBanner", AmazonIosBanner);
  v("AmazonAndroidAppID", AmazonAndroidAppID);
  v("AmazonAndroidInterstitial", AmazonAndroidInterstitial);
  v("AmazonAndroidRewarded", AmazonAndroidRewarded);
  v("AmazonAndroidBanner", AmazonAndroidBanner);
  v("gamesApiOrigin", gamesApiOrigin);
}

}  // namespace Qorvin::Tessarel
