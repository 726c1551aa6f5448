/*
 * Wraps a single attribution SDK instance, which Init obtains and SendEvent and SetConsent need:
 * before that both do nothing. Init is also run on every resume, where its first check turns
 * repeats into no-ops. The deep-link answer goes from the SDK's callback to the frame thread and
 * then into tenjinData, through two tables that pair an answer key with a record member. GetInters
 * and GetRewards stand apart from the SDK and turn display counts into small bucket codes.
 */
#include "toolkit/online/TenjinManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/engine/Fields.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/Sdk.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RequestManager.h"

namespace Qorvin::Tessarel {
namespace {

using TenjinData = AnalyticsManager::TenjinData;

using TextMember = std::optional<std::string> TenjinData::*;
// The size must match the rows: a larger one would leave entries with a null key for the lookup
// loop.
const std::array<std::pair<const char*, TextMember>, 7> kTextMembers{{
    {"advertising_id", &TenjinData::advertising_id},
    {"ad_network", &TenjinData::ad_network},
    {"campaign_id", &TenjinData::campaign_id},
    {"campaign_name", &TenjinData::campaign_name},
    {"site_id", &TenjinData::site_id},
    {"referrer", &TenjinData::referrer},
    {"deferred_deeplink_url", &TenjinData::deferred_deeplink_url},
}};

using FlagMember = bool TenjinData::*;
const std::array<std::pair<const char*, FlagMember>, 2> kFlagMembers{{
    {"clicked_tenjin_link", &TenjinData::clicked_tenjin_link},
    {"is_first_session", &TenjinData::is_first_session},
}};

// Case is ignored, so "True" gives true, while a missing value, "1" or " true" gives false. The
// unsigned char parameter keeps std::tolower defined for bytes above 127.
bool IsTrueText(const std::optional<std::string>& value) {
  if (!value) return false;
  std::string lower = *value;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true";
}

}  // namespace

std::string TenjinManager::API_KEY() {
  const MmpManager* mmp = QVManager::Find<MmpManager>();
  const TenjinManager* tenjin = mmp ? mmp->tenjinManager.get() : nullptr;
  return tenjin ? tenjin->_apiKey : std::string();
}

void TenjinManager::Fields(platform::FieldVisitor& v) { v("API_KEY", _apiKey); }

int TenjinManager::ExecutionOrder() const { return ExecutionOrders::TenjinManager; }

void TenjinManager::Init() {
  if (_tenjin) return;
  _tenjin = &platform::Sdk::Attribution().GetInstance(API_KEY());
  const RequestManager* requests = Sibling<RequestManager>();
  _tenjin->SetCustomerUserId(requests ? requests->GetDeviceKey() : QVConfig::deviceKey());
  _tenjin->Connect();
  platform::Ref<TenjinManager> self(this);
  _tenjin->GetDeferredDeeplink([self](const std::optional<platform::DeeplinkData>& data) {
    // This runs on the SDK's thread: the record is only ever written on the frame thread, so a report
    // being written never sees it half filled.
    platform::MainThread::Post([self, data] {
      // The manager may be gone by the time the posted task runs, hence the check here rather than
      // when posting.
      if (TenjinManager* manager = self.get()) manager->DeferredDeeplinkCallback(data);
    });
  });
  _tenjin->SubscribeMediationImpressions();
}

void TenjinManager::OnApplicationPause(bool paused) {
  if (!paused) Init();
}

void TenjinManager::SendEvent(const std::string& eventName) {
  if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
  // A choice made before Init is dropped, not stored, so the caller has to pass it again
  // afterwards.
  if (!_tenjin) return;
  if (consent)
    _tenjin->OptIn();
  else
    _tenjin->OptOut();
}

void TenjinManager::DeferredDeeplinkCallback(const std::optional<platform::DeeplinkData>& data) {
  TenjinData& record = *tenjinData;
  record.is_init = true;
  if (!data) return;
  // Keys the answer leaves out keep what the record held.
  for (const auto& [key, member] : kTextMembers)
    if (auto it = data->find(key); it != data->end()) record.*member = it->second;
  // A key present without a value sets its flag to false; only an absent key leaves the flag
  // alone.
  for (const auto& [key, member] : kFlagMembers)
    if (auto it = data->find(key); it != data->end()) record.*member = IsTrueText(it->second);
}

int TenjinManager::GetInters() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  const int count = data ? data->GetInterstitialsNb() : 0;
  // Upper bounds are exclusive: 4 gives 1, 5 gives 2, 49 gives 6 and 50 gives 7. Without a data
  // manager the count is 0.
  if (count <= 0) return 0;
  if (count < 5) return 1;
  if (count < 10) return 2;
  if (count < 15) return 3;
  if (count < 20) return 4;
  if (count < 25) return 5;
  if (count < 50) return 6;
  return 7;
}

// Multiples of 8 above GetInters' 0..7: the two add up to one value in 0..63 without overlapping.
int TenjinManager::GetRewards() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  const int count = data ? data->GetRewardedsNb() : 0;
  // With 2 rewarded and 12 interstitials the codes are 16 and 3; their sum 19 splits back as 19 /
  // 8 = 2 and 19 % 8 = 3.
  if (count <= 0) return 0;
  if (count == 1) return 8;
  if (count == 2) return 16;
  if (count < 5) return 24;
  if (count < 10) return 32;
  if (count < 15) return 40;
  if (count < 20) return 48;
  return 56;
}

}  // namespace Qorvin::Tessarel
