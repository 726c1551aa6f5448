#pragma once
// The toolkit's own stored values (counts, settings, language, ids, the revenue pool, milestone markers),
// each under a fixed key with a default, and the once-per-install milestone events.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class QVDataManager : public BaseManager {
 public:
  static constexpr const char* PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
  static constexpr const char* PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
  static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr const char* SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
  static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr const char* SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
  static constexpr const char* AB_PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
  static constexpr const char* VELMORA_REVENUE = "VELMORA_REVENUE";
  static constexpr const char* LANGUAGE = "LANGUAGE";
  static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr const char* TIMESTAMP = "TIMESTAMP";
  static constexpr const char* DEBUG_OPENED = "DEBUG_OPENED";
  static constexpr bool DEFAULT_VIBRATION = true;
  static constexpr bool DEFAULT_SOUNDEFFECT = true;
  static constexpr bool DEFAULT_SOUNDMUSIC = true;
  // Prefix of the milestone markers.
  static constexpr const char* MMP_EVENT = "MMP_EVENT_";

  // Counts that cannot be read (see ADataManager) read as 0; the increments stop at the integer maximum.
  int GetPlayerLaunchCount() const;
  void SetPlayerLaunchCount(int amount);
  void IncrementPlayerLaunchCount();
  int GetPlayerGameCount() const;
  void SetPlayerGameCount(int amount);
  void IncrementPlayerGameCount();

  // Now, in Unix seconds.
  int32_t GetTimestamp() const;
  // Seconds since the first launch.
  int32_t GetDiffTimestamp() const;

  std::string GetAdvertisingId() const;
  void SetAdvertisingId(std::string_view id);

  bool GetVibration() const;
  void SetVibration(bool enable);

  // The effects flag, and the effects volume is not 0.
  bool GetSoundEffect() const;
  void SetSoundEffect(bool enable);
  // Flips the stored flag (whatever the volume, so it can switch off at volume 0).
  void ToggleSoundEffect();
  float GetSoundEffectVolume() const;
  void SetSoundEffectVolume(float volume);

  // The music flag alone.
  bool GetSoundMusic() const;
  void SetSoundMusic(bool enable);
  void ToggleSoundMusic();
  float GetSoundMusicVolume() const;
  void SetSoundMusicVolume(float volume);

  void SetPlayerSample(std::string_view sample);
  std::string GetPlayerSample() const;
  bool HasPlayerSample() const;
  void DeletePlayerSample();

  // Ad revenues not yet reported, by pool key; a stored pool that is not a JSON object of numbers reads
  // as an empty one, with a warning.
  std::map<std::string, double> GetVelmoraRevenue() const;
  void SetVelmoraRevenue(const std::map<std::string, double>& dict);

  void SetLanguage(std::string_view lang);
  std::string GetLanguage() const;
  bool HasLanguage() const;

  int GetInterstitialsNb() const;
  // One more displayed interstitial; tests its milestones.
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const;
  // One more displayed rewarded ad; tests its milestones.
  void IncrementRewardedsNb();

  // A level ended: the level-reached milestone on a win, "qv_level_finished" in both cases.
  void IncrementLevelPlayed(int level, bool win);

  bool IsMmpEventSent(std::string_view name) const;
  void SetMmpEventSent(std::string_view name, bool value = true);

  bool GetDebugWindowOpened() const;
  void SetDebugWindowOpened(bool value = true);

  int ExecutionOrder() const override;
  void Awake() override;

 private:
  void CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString);

  std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace Qorvin::Tessarel
