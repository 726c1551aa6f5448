/*
 * Checks how component fields are read from JSON templates, which values are refused and how the
 * error names the file and field. Caster and Gauge list their members in Fields, and
 * InstantiateJson builds an object from JSON through that list. Accepted templates are also
 * copied, so the same Fields methods serve for writing and reading. The last test applies the same
 * strictness to the project settings read by Boot. Refusals are checked through the engine log,
 * which must hold exactly one error for each bad input.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

// The gap before 4 makes a value differ from its position in the name list: "Freeze" must read as
// 4, not 2.
enum class Spell { Ghost = 0, Fire = 1, Freeze = 4 };
// The unnamed parameter only selects the overload for this enum type. The order of the names here
// is the order in which an error message lists them.
constexpr auto EnumNames(Spell) {
  return std::to_array<EnumName<Spell>>({{Spell::Ghost, "Ghost"}, {Spell::Fire, "Fire"}, {Spell::Freeze, "Freeze"}});
}
enum class Plain { A, B };  // declares no names

// A plain record, not a component, so its Fields is not virtual; it is visited as a nested object
// inside Caster.
struct Stop {
  float wait = 0;
  Vector3 at{0};
  void Fields(FieldVisitor& v) {
    v("wait", wait);
    v("at", at);
  }
};

struct Caster : Component {
  Spell spell = Spell::Ghost;
  Plain plain = Plain::A;
  LayerMask mask = 0;
  std::vector<Spell> spells;
  Stop home;
  std::vector<Stop> stops;
  std::vector<Vector3> marks;
  void Fields(FieldVisitor& v) override {
    // The key in the file differs from the member name, and error messages use the key.
    v("typeOfSpell", spell);
    v("plain", plain);
    v("mask", mask);
    v("spells", spells);
    v("home", home);
    v("stops", stops);
    v("marks", marks);
  }
  // Leaves out home, stops and marks, so for those fields the tests show only that reading and
  // copying succeed without an error.
  std::string Summary() const {
    std::string s = "spell=" + std::to_string(static_cast<int>(spell)) +
                    " plain=" + std::to_string(static_cast<int>(plain)) + " mask=" + std::to_string(mask.value) +
                    " spells=";
    for (Spell x : spells) s += std::to_string(static_cast<int>(x)) + ",";
    return s;
  }
};

// Holds one field for each numeric type, since the accepted range depends on the type the number
// is stored in.
struct Gauge : Component {
  int count = 0;
  float speed = 0;
  double weight = 0;
  Vector3 offset{0};
  void Fields(FieldVisitor& v) override {
    v("count", count);
    v("speed", speed);
    v("weight", weight);
    v("offset", offset);
  }
};

class FieldsTest : public EngineTest {
 protected:
  FieldsTest() {
    // Templates refer to components by these names, so the types must be registered before the
    // first one is built.
    ComponentRegistry::Register<Caster>("Caster");
    ComponentRegistry::Register<Gauge>("Gauge");
    // Layer 8 gives the mask bit 1 << 8 = 256 that the expected summaries contain.
    Layers::Define(8, "Enemies");
  }
  // Pastes fields after a comma inside the component object, so it must be at least one JSON
  // member and not an empty string. Returns null when the template is refused.
  GameObject* Build(const std::string& fields) {
    return engine->InstantiateJson(R"({"name": "Mage", "components": [{"type": "Caster", )" + fields + "}]}",
                                   "inline.template.json", nullptr, true);
  }
};

TEST_F(FieldsTest, EnumsAndLayerMasksReadNamesOrNumbersAndCopiesKeepThem) {
  struct Case {
    const char* fields;
    const char* summary;
  };
  // A mask from names joins one bit per layer: Default is bit 0 and Enemies bit 8, so 1 + 256 =
  // 257. A numeric mask is taken as raw bits, so 6 sets layers 1 and 2, and -1 sets all 32 bits,
  // which prints as 4294967295.
  const Case cases[] = {
      {R"("typeOfSpell": "Freeze")", "spell=4 plain=0 mask=0 spells="},
      {R"("typeOfSpell": 1)", "spell=1 plain=0 mask=0 spells="},
      {R"("typeOfSpell": 7)", "spell=7 plain=0 mask=0 spells="},  // numbers are taken as they are
      {R"("spells": ["Fire", 0, "Freeze"])", "spell=0 plain=0 mask=0 spells=1,0,4,"},
      {R"("plain": 1)", "spell=0 plain=1 mask=0 spells="},
      {R"("mask": "Enemies")", "spell=0 plain=0 mask=256 spells="},
      {R"("mask": ["Default", "Enemies"])", "spell=0 plain=0 mask=257 spells="},
      {R"("mask": [])", "spell=0 plain=0 mask=0 spells="},
      {R"("mask": 6)", "spell=0 plain=0 mask=6 spells="},
      {R"("mask": -1)", "spell=0 plain=0 mask=4294967295 spells="},
      // records, records in arrays and vectors written as objects: every member is read
      {R"("home": {"wait": 1}, "stops": [{"wait": 2, "at": {"x": 1, "z": 3}}], "marks": [{"x": 1}, [0, 1, 2]])",
       "spell=0 plain=0 mask=0 spells="},
  };
  for (const Case& c : cases) {
    GameObject* tpl = Build(c.fields);
    ASSERT_NE(tpl, nullptr) << c.fields;
    EXPECT_EQ(tpl->GetComponent<Caster>()->Summary(), c.summary) << c.fields;
    GameObject* copy = Instantiate(*tpl);  // written out and read back in
    ASSERT_NE(copy, nullptr) << c.fields;
    EXPECT_EQ(copy->GetComponent<Caster>()->Summary(), c.summary) << c.fields;
  }
  // The log is not cleared inside the loop, so this covers both the builds and the copies of every
  // case.
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(FieldsTest, WrongNamesAndNumbersAreRefusedNamingFileAndField) {
  struct Case {
    const char* fields;
    const char* mustSay;
  };
  // Each text is a part of the expected message. Names are matched with case, so "ghost" is
  // unknown. An enum without declared names takes integers only, and a list mask takes layer names
  // only. 4294967296 is 2^32, one more than a 32-bit mask can hold.
  const Case cases[] = {
      {R"("typeOfSpell": "Dragon")",
       "Caster.typeOfSpell: unknown value 'Dragon' (expected one of Ghost, Fire, Freeze)"},
      {R"("spells": ["Fire", "ghost"])", "Mage:Caster.spells[1]: unknown value 'ghost'"},
      {R"("plain": "B")", "Caster.plain: expected an integer"},
      {R"("mask": "Nobody")", "Caster.mask: unknown layer 'Nobody'"},
      {R"("mask": ["Default", 3])", "Caster.mask: expected a list of layer names"},
      {R"("mask": 4294967296)", "Caster.mask: expected a layer mask of 32 bits"},
      {R"("mask": {"Default": true})", "Caster.mask: expected a layer mask"},
      {R"("typeOfSpel": "Fire")", "Mage:Caster: unknown field 'typeOfSpel'"},
      {R"("home": {"wait": 1, "wiat": 2})", "Mage:Caster.home: unknown field 'wiat'"},
      {R"("stops": [{"wait": 1}, {"at": [0, 0, 1], "att": 2}])", "Mage:Caster.stops[1]: unknown field 'att'"},
      {R"("stops": [{"at": {"x": 1, "q": 2}}])", "Mage:Caster.stops[0].at: unknown field 'q'"},
      {R"("marks": [{"x": 1}, {"x": 1, "v": 2}])", "Mage:Caster.marks[1]: unknown field 'v'"},
  };
  for (const Case& c : cases) {
    // Without this, errors of earlier cases would add up and the count of one below would fail.
    log.Clear();
    EXPECT_EQ(Build(c.fields), nullptr) << c.fields;
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_NE(errors[0].find(c.mustSay), std::string::npos) << errors[0];
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(errors[0].rfind("inline.template.json: ", 0), 0u) << errors[0];
  }
}

TEST_F(FieldsTest, NumbersOutsideTheirFieldsRangeAreRefusedNamingFileAndField) {
  struct Case {
    const char* node;     // members of the object "Meter"
    const char* mustSay;  // null: accepted
  };
  // The accepted rows sit at or near the limits: both ends of int, 3.4e38 just below the largest
  // float, and 1e300, which fits a double but not a float. A whole number written as 3.0 is
  // accepted for an int. 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits
  // before the range check; the layer row guards against the same.
  const Case cases[] = {
      {R"("components": [{"type": "Gauge", "count": 2147483647, "speed": 3.4e38, "weight": 1e300}])", nullptr},
      {R"("components": [{"type": "Gauge", "count": -2147483648, "offset": [0, -3.4e38, 1]}])", nullptr},
      {R"("components": [{"type": "Gauge", "count": 3.0}], "layer": 31)", nullptr},
      {R"("components": [{"type": "Gauge", "count": 1e300}])", "Meter:Gauge.count: expected a whole number from"},
      {R"("components": [{"type": "Gauge", "count": 4294967297}])", "Meter:Gauge.count: expected a whole number"},
      {R"("components": [{"type": "Gauge", "count": -2147483649}])", "Meter:Gauge.count: expected a whole number"},
      {R"("components": [{"type": "Gauge", "count": 18446744073709551615}])", "Meter:Gauge.count: expected a whole"},
      {R"("components": [{"type": "Gauge", "count": 2.5}])", "Meter:Gauge.count: expected a whole number"},
      {R"("components": [{"type": "Gauge", "speed": 1e300}])", "Meter:Gauge.speed: expected a number within the range"},
      {R"("components": [{"type": "Gauge", "speed": -3.5e38}])", "Meter:Gauge.speed: expected a number within"},
      {R"("components": [{"type": "Gauge", "offset": [0, 1e39, 0]}])", "Meter:Gauge.offset: expected a vector"},
      {R"("components": [{"type": "Gauge", "offset": {"y": 1e39}}])", "Meter:Gauge.offset: expected a vector"},
      {R"("layer": 32)", "Meter.layer: expected a layer from 0 to 31"},
      {R"("layer": 4294967297)", "Meter.layer: expected a layer from 0 to 31"},
      {R"("position": [1e300, 0, 0])", "Meter.position: expected a vector"},
  };
  for (const Case& c : cases) {
    log.Clear();
    // The members are placed on the object itself rather than inside a component, so that layer
    // and position can be tested too.
    GameObject* built = engine->InstantiateJson(std::string(R"({"name": "Meter", )") + c.node + "}",
                                                "inline.template.json", nullptr, true);
    const auto errors = log.texts(LogLevel::Error);
    if (!c.mustSay) {
      EXPECT_NE(built, nullptr) << c.node;
      EXPECT_TRUE(errors.empty()) << c.node;
      continue;
    }
    EXPECT_EQ(built, nullptr) << c.node;
    ASSERT_EQ(errors.size(), 1u) << c.node;
    // The file name and the object path must follow each other directly, which is why they are
    // joined before the search.
    EXPECT_NE(errors[0].find(std::string("inline.template.json: ") + c.mustSay), std::string::npos) << errors[0];
  }
}

TEST_F(FieldsTest, ProjectSettingsWithABadFixedStepAreRefusedWithOneLine) {
  struct Case {
    const char* fixedDeltaTime;
    float applied;  // 0: the file is refused
  };
  // Both limits are allowed: 0.001 and 1 are applied, while 0.0005 and 2 are refused along with
  // text and null.
  const Case cases[] = {
      {"0.01", 0.01f}, {"0.001", 0.001f}, {"1", 1.f},   {"0.0005", 0},   {"2", 0},
      {"-0.02", 0},    {"0", 0},          {"1e300", 0}, {"\"fast\"", 0}, {"null", 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Boot reads it.
    std::ofstream(dir.path() / "ProjectSettings.json")
        << R"({"layers": {"9": "Ghost"}, "fixedDeltaTime": )" << c.fixedDeltaTime << "}";
    Resources::SetRoot(dir.str());
    // Layers and the fixed step are shared state. If an accepted case left Ghost at 9 or its own
    // step behind, the checks for a refused file would see those values instead of the defaults.
    Layers::Reset();
    Time::SetFixedDeltaTime(0.02f);
    log.Clear();
    engine->Boot();
    const auto errors = log.texts(LogLevel::Error);
    if (c.applied > 0) {
      EXPECT_TRUE(errors.empty()) << c.fixedDeltaTime;
      EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.applied) << c.fixedDeltaTime;
      EXPECT_EQ(Layers::NameToLayer("Ghost"), 9) << c.fixedDeltaTime;
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << c.fixedDeltaTime;
    EXPECT_EQ(errors[0], dir.str() +
                             "/ProjectSettings.json: \"fixedDeltaTime\" must be a number of seconds from 0.001 "
                             "to 1; the project settings are not used");
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f) << c.fixedDeltaTime;
    // The layers in the file are valid, but one bad setting rejects the whole file, so Ghost must
    // stay unknown.
    EXPECT_EQ(Layers::NameToLayer("Ghost"), -1) << c.fixedDeltaTime;
    engine->Step(0.5);  // the frame still runs its fixed steps on the default
  }
}

}  // namespace
}  // namespace platform::test
