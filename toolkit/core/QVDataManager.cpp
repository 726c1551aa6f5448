/*
 * Keeps the toolkit's lasting values in the key-value store behind ADataManager; getters read the
 * store anew on each call, and the object itself holds only the milestone lists. The increment
 * methods for ads raise a stored count and pass the new number to CheckMmpEvent, while won levels
 * pass the level number. That method sends an event when the number equals a milestone and stores
 * a marker so that it is not sent again. QVManager drives the launch, game and level counts.
 */
#include "toolkit/core/QVDataManager.h"

#include <limits>

#include "platform/device/UtcClock.h"
#include "platform/sdk/Sdk.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/HubLinks.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/ToolkitJson.h"

namespace Qorvin::Tessarel {
namespace {

// Counts stop at the integer maximum instead of wrapping round to negative.
int OneMore(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

}  // namespace

int QVDataManager::ExecutionOrder() const { return ExecutionOrders::DataManager; }

// Until the registration is done the hub's dataManager is empty, and QVManager::Start then counts
// no launch.
void QVDataManager::Awake() {
  RegisterOnHub(this);
  // Written only when the key is absent, so later launches keep the first time; overwriting it
  // would restart GetDiffTimestamp from 0 at each launch.
  if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int QVDataManager::GetPlayerLaunchCount() const { return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0); }
void QVDataManager::SetPlayerLaunchCount(int amount) { ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount); }
// On a new install the count goes from 0 to 1, the value QVManager::IsFirstTimeAppLaunched looks
// for.
void QVDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(OneMore(GetPlayerLaunchCount())); }
int QVDataManager::GetPlayerGameCount() const { return ADataManager::GetInt(PLAYER_GAME_COUNT, 0); }
void QVDataManager::SetPlayerGameCount(int amount) { ADataManager::SetInt(PLAYER_GAME_COUNT, amount); }
void QVDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(OneMore(GetPlayerGameCount())); }

int32_t QVDataManager::GetTimestamp() const {
  // Seconds in 32 bits, as the store's integers are: good until 2038.
  return static_cast<int32_t>(platform::UtcClock::UnixMilliseconds() / 1000);
}

// With 1700000000 stored and 1700000090 now, the result is 90. A clock set back before the stored
// time gives a negative number, so callers can't count on a result of 0 or more.
int32_t QVDataManager::GetDiffTimestamp() const { return GetTimestamp() - ADataManager::GetInt(TIMESTAMP, 0); }

std::string QVDataManager::GetAdvertisingId() const { return ADataManager::GetString(ADVERTISING_ID, ""); }
void QVDataManager::SetAdvertisingId(std::string_view id) { ADataManager::SetString(ADVERTISING_ID, id); }

bool QVDataManager::GetVibration() const { return ADataManager::GetBool(VIBRATION, DEFAULT_VIBRATION); }
void QVDataManager::SetVibration(bool enable) { ADataManager::SetBool(VIBRATION, enable); }

// With nothing stored the flag is true and the volume 1.0, so effects start switched on. Only a
// volume of exactly 0 silences them here; 0.01 still counts as on.
bool QVDataManager::GetSoundEffect() const {
  return ADataManager::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0.0f;
}
void QVDataManager::SetSoundEffect(bool enable) { ADataManager::SetBool(SOUNDEFFECT, enable); }
// With the flag true and the volume 0, GetSoundEffect gives false; negating that would store true
// again, and the flag would never change.
void QVDataManager::ToggleSoundEffect() { SetSoundEffect(!ADataManager::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT)); }
float QVDataManager::GetSoundEffectVolume() const { return ADataManager::GetFloat(SOUNDEFFECT_VOLUME, 1.0f); }
void QVDataManager::SetSoundEffectVolume(float volume) { ADataManager::SetFloat(SOUNDEFFECT_VOLUME, volume); }

bool QVDataManager::GetSoundMusic() const { return ADataManager::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC); }
void QVDataManager::SetSoundMusic(bool enable) { ADataManager::SetBool(SOUNDMUSIC, enable); }
// The getter can be used here because it returns the stored flag alone; if it ever took the volume
// into account, this would have to read the flag as ToggleSoundEffect does.
void QVDataManager::ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }
float QVDataManager::GetSoundMusicVolume() const { return ADataManager::GetFloat(SOUNDMUSIC_VOLUME, 1.0f); }
void QVDataManager::SetSoundMusicVolume(float volume) { ADataManager::SetFloat(SOUNDMUSIC_VOLUME, volume); }

void QVDataManager::SetPlayerSample(std::string_view sample) { ADataManager::SetString(AB_PLAYER_SAMPLE, sample); }
std::string QVDataManager::GetPlayerSample() const { return ADataManager::GetString(AB_PLAYER_SAMPLE, ""); }
bool QVDataManager::HasPlayerSample() const { return ADataManager::HasKey(AB_PLAYER_SAMPLE); }
void QVDataManager::DeletePlayerSample() { ADataManager::DeleteKey(AB_PLAYER_SAMPLE); }

// A missing key reads as "{}", which is a valid empty pool and gives no warning.
std::map<std::string, double> QVDataManager::GetVelmoraRevenue() const {
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
  // is not an object and so fails the check below.
  const nlohmann::json pool = nlohmann::json::parse(ADataManager::GetString(VELMORA_REVENUE, "{}"), nullptr, false);
  std::map<std::string, double> out;
  // Anything but an object of numbers (true would read as 1) loses the pool rather than invent revenue.
  bool readable = pool.is_object();
  // Stops at the first value that is not a number. For {"a": 1.5, "b": true}, "a" is already in
  // out when "b" clears readable, so the method must return a new empty map and not the
  // half-filled one.
  for (auto it = pool.begin(); readable && it != pool.end(); ++it) {
    readable = it.value().is_number();
    if (readable) out[it.key()] = it.value().get<double>();
  }
  if (readable) return out;
  ADataManager::WarnUnreadable(VELMORA_REVENUE, "a JSON object of numbers", "an empty pool");
  return {};
}
void QVDataManager::SetVelmoraRevenue(const std::map<std::string, double>& dict) {
  ADataManager::SetObject(VELMORA_REVENUE, dict);
}

void QVDataManager::SetLanguage(std::string_view lang) { ADataManager::SetString(LANGUAGE, lang); }
std::string QVDataManager::GetLanguage() const { return ADataManager::GetString(LANGUAGE, "EN"); }
// GetLanguage answers "EN" when nothing is stored; this tells a stored choice from that fallback.
bool QVDataManager::HasLanguage() const { return ADataManager::HasKey(LANGUAGE); }

int QVDataManager::GetInterstitialsNb() const { return ADataManager::GetInt(INTERSTITIALS_NB, 0); }
// The new count is stored before the milestones are tested. A stored 9 becomes 10 and gives
// "10_interstitials_watched"; 11 matches nothing.
void QVDataManager::IncrementInterstitialsNb() {
  const int n = OneMore(GetInterstitialsNb());
  ADataManager::SetInt(INTERSTITIALS_NB, n);
  CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int QVDataManager::GetRewardedsNb() const { return ADataManager::GetInt(REWARDEDS_NB, 0); }
void QVDataManager::IncrementRewardedsNb() {
  const int n = OneMore(GetRewardedsNb());
  ADataManager::SetInt(REWARDEDS_NB, n);
  CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

// Only a win tests the milestones, and level is the level's own number, not a count of levels
// played. Winning level 5 a second time sends no second milestone, but "qv_level_finished" is
// logged again.
void QVDataManager::IncrementLevelPlayed(int level, bool win) {
  if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
  platform::Sdk::Analytics().LogEvent("qv_level_finished");
}

// The key is the prefix and the event name, such as "MMP_EVENT_10_interstitials_watched". Changing
// either part orphans the stored markers, and those events could be sent again on existing
// installs.
bool QVDataManager::IsMmpEventSent(std::string_view name) const {
  return ADataManager::GetBool(std::string(MMP_EVENT) + std::string(name), false);
}
void QVDataManager::SetMmpEventSent(std::string_view name, bool value) {
  ADataManager::SetBool(std::string(MMP_EVENT) + std::string(name), value);
}

bool QVDataManager::GetDebugWindowOpened() const { return ADataManager::GetBool(DEBUG_OPENED, false); }
void QVDataManager::SetDebugWindowOpened(bool value) { ADataManager::SetBool(DEBUG_OPENED, value); }

// Needs an exact match, not a threshold: going from level 4 to level 6 never sends
// "5_level_reached". The ending keeps the lists apart, so "5_rewardeds_watched" and
// "5_level_reached" have separate markers.
void QVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) {
  const std::string name = std::to_string(value) + std::string(endString);
  for (const int milestone : milestones) {
    if (milestone != value || IsMmpEventSent(name)) continue;
    // The milestone is used up even while no attribution manager is in use.
    if (MmpLink* mmp = SiblingLink<MmpLink, MmpManager>()) mmp->SendEvent(name);
    // The marker uses the same bare name as the attribution event; only the analytics event gets
    // the "qv_" prefix.
    SetMmpEventSent(name, true);
    platform::Sdk::Analytics().LogEvent("qv_" + name);
    return;
  }
}

}  // namespace Qorvin::Tessarel
