// Levels played in this process as the executable plays them headless (its modules, boot, script runner and
// clock), on a 540x960 portrait screen. At sampled frames what the player must see is projected through the
// rendering camera's own view and projection, and must land on the screen, clear of every HUD element drawn over
// the level (the screen canvases' graphics, the banner's place, an ad): on every committed route the player, the
// exit once it is near and the living guards whose cones could reach the player; while the Slime power aims, the
// player, its zone and the pad aimed at.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Script.h"
#include "game/flow/Game.h"
#include "game/level/LineOfSight.h"
#include "game/level/Map.h"
#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellsManager.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/AdPlacement.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Qorvin::Game;
using Qorvin::QVBehaviour;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// A point must lie this far inside the screen's edges (pixels), so that what stands there shows.
constexpr float kEdge = 12.f;

struct Rect {
  float x0, y0, x1, y1;
  std::string name;
  bool Contains(const platform::Vector2& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

std::string PathOf(const platform::GameObject& o) {
  std::string path = o.name();
  for (const platform::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

void EachObject(platform::GameObject& o, const std::function<void(platform::GameObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children()) EachObject(*child, visit);
}

// What the screen canvases draw over the level: every visible graphic's rectangle, in pixels from the bottom left.
std::vector<Rect> HudRects() {
  std::vector<Rect> out;
  for (platform::Canvas* canvas : platform::UiSystem::RootCanvases()) {
    if (!canvas->isActiveAndEnabled() || !canvas->isScreenSpace()) continue;
    EachObject(canvas->gameObject(), [&](platform::GameObject& o) {
      if (!o.activeInHierarchy()) return;
      for (const auto& c : o.components()) {
        auto* graphic = dynamic_cast<platform::Graphic*>(c.get());
        if (!graphic || !graphic->isActiveAndEnabled() || graphic->effectiveColor().a <= 0.02f) continue;
        const auto* rt = o.GetComponent<platform::RectTransform>();
        if (!rt) continue;
        Rect r{1e9f, 1e9f, -1e9f, -1e9f, PathOf(o)};
        for (const auto& corner : rt->GetWorldCorners()) {
          r.x0 = std::min(r.x0, corner.x);
          r.y0 = std::min(r.y0, corner.y);
          r.x1 = std::max(r.x1, corner.x);
          r.y1 = std::max(r.y1, corner.y);
        }
        out.push_back(r);
        break;
      }
    });
  }
  return out;
}

float Ground(const platform::Vector3& a, const platform::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// One sampled frame's view: world points are projected through the rendering camera's view and projection
// matrices (the ones it draws with); a point off the screen or under the HUD is a fault.
class View {
 public:
  explicit View(const platform::Camera& camera) : _camera(camera), _hud(HudRects()) {}

  // Why the point cannot be seen, or empty when it can.
  std::string Fault(const std::string& name, const platform::Vector3& world) const {
    const glm::vec4 clip = _camera.projectionMatrix() * _camera.viewMatrix() * glm::vec4(world, 1.f);
    const platform::Vector2 p((clip.x / clip.w * 0.5f + 0.5f) * kWidth, (clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    if (clip.w <= 0.f || p.x < kEdge || p.x > kWidth - kEdge || p.y < kEdge || p.y > kHeight - kEdge) {
      std::ostringstream s;
      s << name << " off screen at (" << p.x << ", " << p.y << ")";
      return s.str();
    }
    for (const Rect& r : _hud)
      if (r.Contains(p)) return name + " under " + r.name;
    if (std::string ad = platform::AdPlacement::CoverAt(p); !ad.empty()) return name + " under " + ad;
    return {};
  }

 private:
  const platform::Camera& _camera;
  std::vector<Rect> _hud;
};

struct Fault {
  double t;
  std::string what;
};

// Faults by kind, then the first few with their moments.
std::string Summary(const std::vector<Fault>& faults, int samples) {
  std::ostringstream s;
  s << faults.size() << " faults in " << samples << " sampled frames";
  std::map<std::string, int> byWhat;
  for (const Fault& f : faults) ++byWhat[f.what.substr(0, f.what.find(" at ("))];
  for (const auto& [what, n] : byWhat) s << "\n  " << n << " x " << what;
  for (size_t i = 0; i < std::min<size_t>(faults.size(), 8); ++i)
    s << "\n  t=" << faults[i].t << ": " << faults[i].what;
  return s.str();
}

// A headless run of a script from Home at a stored level, with a look at every frame of play after the camera
// rig has placed the rendering camera and before anything is drawn. The run ends when the level does.
void Play(const std::vector<qorvin_app::ScriptAction>& script, int level,
          const std::vector<std::pair<std::string, int>>& seeds, const std::function<void()>& look) {
  static const bool registered = [] {
    platform::Log::SetConsole(false);
    qorvin_app::RegisterModules();
    return true;
  }();
  (void)registered;
  platform::test::TempDir data;
  std::string error;
  qorvin_app::Options options;
  options.headless = true;
  options.seconds = 60;
  options.ads = "fill=0";
  ASSERT_TRUE(qorvin_app::ConfigureModules(options, error)) << error;
  platform::Application::SetPersistentDataPath(data.str());
  // Nothing listens there: the session reports fail at once.
  platform::Application::SetSetting("api-base", "http://127.0.0.1:9");
  platform::Random::InitState(7);
  platform::Resources::SetRoot(platform::test::ResourcesDir());
  platform::Screen::SetSize(kWidth, kHeight);
  platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  platform::PlayerPrefs::SetInt("LEVEL1", level);
  for (const auto& [key, value] : seeds) platform::PlayerPrefs::SetInt(key, value);
  {
    platform::Engine engine;
    engine.Boot();
    std::atomic<bool> stop{false};
    bool played = false;
    engine.AddHook(
        platform::Phase::Render,
        [&] {
          const Game* game = QVBehaviour::GAME.get();
          const bool playing = game && game->state() == Game::States::Playing;
          if (playing) look();
          played = played || playing;
          if (played && !playing) stop = true;
        },
        100);
    qorvin_app::RunHeadless(engine, options, script, stop);
    engine.Quit();
  }
  qorvin_app::ShutdownModules();
  platform::PlayerPrefs::SetStore(nullptr);
  platform::Screen::Reset();
}

// Every tenth frame of play is looked at.
constexpr int kEveryFrames = 10;
// The exit counts as near within this many units of the player, on the ground.
constexpr float kExitNear = 10.f;

// The committed routes, with the level each one plays (route MapN... plays level N + 1).
std::vector<std::pair<std::string, int>> Routes() {
  std::vector<std::pair<std::string, int>> out;
  const std::regex name(R"(Map(0|[1-9][0-9]*)(-[a-z]+)?\.jsonl)");
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(QV_ROUTES_DIR, ec)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) out.emplace_back(file, std::stoi(m[1]) + 1);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A living guard whose cone, turned that way, would reach the player: within its length, no wall in between.
bool CouldReach(const PolicemanBehavior& guard, const Qorvin::Player& player) {
  if (guard.isDead || !guard.lineOfSight || !guard.gameObject().activeInHierarchy()) return false;
  const LineOfSight& cone = *guard.lineOfSight;
  const platform::Vector3 eyes = cone.transform().position();
  const platform::Vector3 at = player.transform().position();
  const platform::Vector3 chest(at.x, eyes.y, at.z);
  if (Ground(eyes, chest) > cone._maxDistance) return false;
  platform::RaycastHit hit;
  const platform::Vector3 toward = chest - eyes;
  if (!platform::Physics::Raycast(eyes, glm::normalize(toward), hit, glm::length(toward), cone._cullingMask) ||
      !hit.collider)
    return true;
  const platform::Transform& t = hit.collider->gameObject().transform();
  return &t == &player.transform() || t.IsChildOf(player.transform());
}

class RouteInView : public ::testing::TestWithParam<std::pair<std::string, int>> {};

TEST_P(RouteInView, ThePlayerTheNearExitAndTheGuardsThatCouldReachItStayInView) {
  const auto& [file, level] = GetParam();
  std::string error;
  const auto script = qorvin_app::LoadScript((fs::path(QV_ROUTES_DIR) / file).string(), error);
  ASSERT_TRUE(script) << error;
  // A route's moments: until its last line is due and while it walks; a route that does not end the level
  // (a trap, a barrel) leaves the player standing there afterwards.
  double lastLine = 0;
  for (const auto& a : *script) lastLine = std::max(lastLine, a.at);
  int frames = 0, samples = 0;
  std::vector<Fault> faults;
  platform::Vector3 last(0.f);
  double lastMoved = 0;
  Play(*script, level, {}, [&] {
    const platform::Camera* camera = platform::Camera::main();
    const Qorvin::Player* player = QVBehaviour::PLAYER.get();
    if (!camera || !player || !player->gameObject().activeInHierarchy()) return;
    const double t = platform::Time::unscaledTime();
    const platform::Vector3 at = player->transform().position();
    if (Ground(at, last) > 0.01f) lastMoved = t;
    last = at;
    if (t > lastLine && t > lastMoved + 1.0) return;
    if (++frames % kEveryFrames != 0) return;
    ++samples;
    const View view(*camera);
    auto check = [&](const std::string& name, const platform::Vector3& world) {
      if (std::string why = view.Fault(name, world); !why.empty()) faults.push_back({t, why});
    };
    check("the player", at + platform::Vector3(0.f, 1.f, 0.f));
    EachObject(QVBehaviour::GAME->map->gameObject(), [&](platform::GameObject& o) {
      if (!o.activeInHierarchy()) return;
      if (o.CompareTag("TriggerEnd") && Ground(o.transform().position(), at) <= kExitNear)
        check("the exit", o.transform().position() + platform::Vector3(0.f, 0.5f, 0.f));
      if (auto* guard = o.GetComponent<PolicemanBehavior>(); guard && CouldReach(*guard, *player))
        check("guard " + o.name(), o.transform().position() + platform::Vector3(0.f, 1.f, 0.f));
    });
  });
  ASSERT_GT(samples, 0) << "the route never played";
  EXPECT_TRUE(faults.empty()) << Summary(faults, samples);
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteInView, ::testing::ValuesIn(Routes()), [](const auto& info) {
  std::string name = info.param.first.substr(0, info.param.first.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// Floor 30 plays the vault (Map9) on the runner's seed. The player walks to the south hall's west end, far from
// where the level starts, and aims the Slime power (level 3: a zone 15 units across) at the pad beyond the trap
// strip: while it aims, the slime camera shows the player, the whole zone and the pad; the jump lands on the pad.
TEST(SlimeAimInView, TheAimCameraFramesThePlayerItsZoneAndThePadWhereverThePlayerStands) {
  std::string error;
  const auto script = qorvin_app::ParseScript(R"js({"at":0.5,"tap":"StarsWindow/bStarClose"}
{"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectSlime"}
{"at":3,"tap":"MenuSelectPower/bPlay"}
{"at":3.5,"walkTo":[0,6],"within":0.3,"timeout":5}
{"at":3.5,"walkTo":[-10,7.6],"within":0.3,"timeout":5}
{"at":7,"tap":"SpellSlime(Clone)"}
{"at":7,"aimAt":"padWest"}
{"at":8,"joystick":[0,0]}
{"at":8.2,"release":true}
{"at":11,"quit":true})js",
                                              error);
  ASSERT_TRUE(script) << error;
  int aiming = 0;
  std::vector<Fault> faults;
  std::string map;
  platform::Vector3 landed(0.f), pad(0.f);
  Play(*script, 30, {{"SPELL_LEVEL_Slime1", 3}}, [&] {
    map = QVBehaviour::GAME->map->gameObject().name();
    const Qorvin::Player* player = QVBehaviour::PLAYER.get();
    const platform::Camera* camera = platform::Camera::main();
    if (!player || !camera) return;
    landed = player->transform().position();
    if (platform::GameObject* p = QVBehaviour::GAME->map->gameObject().FindChild("padWest"))
      pad = p->transform().position();
    const auto* slime =
        Qorvin::SpellsManager::Instance
            ? dynamic_cast<const Qorvin::SpellSlime*>(Qorvin::SpellsManager::Instance->currentSpellUse.get())
            : nullptr;
    if (!slime || !slime->isCanon || !slime->newZone) return;
    ++aiming;
    const View view(*camera);
    const double t = platform::Time::time();
    auto check = [&](const std::string& name, const platform::Vector3& world) {
      if (std::string why = view.Fault(name, world); !why.empty()) faults.push_back({t, why});
    };
    check("the player", landed + platform::Vector3(0.f, 1.f, 0.f));
    check("the pad", pad);
    // The zone as it is drawn now (it grows to its full size in its first half second).
    const platform::Transform& zone = slime->newZone->transform();
    const float radius = zone.localScale().x * 0.5f;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * platform::Mathf::PI / 4.f;
      check("the zone's rim at " + std::to_string(i * 45) + " degrees",
            zone.position() + radius * platform::Vector3(std::cos(a), 0.f, std::sin(a)));
    }
  });
  ASSERT_EQ(map, "Map9(Clone)") << "floor 30 plays another map on this seed";
  ASSERT_GT(aiming, 0) << "the aim never started";
  EXPECT_TRUE(faults.empty()) << Summary(faults, aiming);
  EXPECT_LT(Ground(landed, pad), 0.5f) << "the jump did not land on the pad";
}

}  // namespace
