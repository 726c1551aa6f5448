#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Layers.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

enum class Spell { Ghost = 0, Fire = 1, Freeze = 4 };
constexpr auto EnumNames(Spell) {
  return std::to_array<EnumName<Spell>>({{Spell::Ghost, "Ghost"}, {Spell::Fire, "Fire"}, {Spell::Freeze, "Freeze"}});
}
enum class Plain { A, B };  // declares no names

struct Caster : Component {
  Spell spell = Spell::Ghost;
  Plain plain = Plain::A;
  LayerMask mask = 0;
  std::vector<Spell> spells;
  void Fields(FieldVisitor& v) override {
    v("typeOfSpell", spell);
    v("plain", plain);
    v("mask", mask);
    v("spells", spells);
  }
  std::string Summary() const {
    std::string s = "spell=" + std::to_string(static_cast<int>(spell)) +
                    " plain=" + std::to_string(static_cast<int>(plain)) + " mask=" + std::to_string(mask.value) +
                    " spells=";
    for (Spell x : spells) s += std::to_string(static_cast<int>(x)) + ",";
    return s;
  }
};

class FieldsTest : public EngineTest {
 protected:
  FieldsTest() {
    ComponentRegistry::Register<Caster>("Caster");
    Layers::Define(8, "Enemies");
  }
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
  };
  for (const Case& c : cases) {
    GameObject* tpl = Build(c.fields);
    ASSERT_NE(tpl, nullptr) << c.fields;
    EXPECT_EQ(tpl->GetComponent<Caster>()->Summary(), c.summary) << c.fields;
    GameObject* copy = Instantiate(*tpl);  // written out and read back in
    ASSERT_NE(copy, nullptr) << c.fields;
    EXPECT_EQ(copy->GetComponent<Caster>()->Summary(), c.summary) << c.fields;
  }
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(FieldsTest, WrongNamesAndNumbersAreRefusedNamingFileAndField) {
  struct Case {
    const char* fields;
    const char* mustSay;
  };
  const Case cases[] = {
      {R"("typeOfSpell": "Dragon")",
       "Caster.typeOfSpell: unknown value 'Dragon' (expected one of Ghost, Fire, Freeze)"},
      {R"("spells": ["Fire", "ghost"])", "Mage:Caster.spells[1]: unknown value 'ghost'"},
      {R"("plain": "B")", "Caster.plain: expected an integer"},
      {R"("mask": "Nobody")", "Caster.mask: unknown layer 'Nobody'"},
      {R"("mask": ["Default", 3])", "Caster.mask: expected a list of layer names"},
      {R"("mask": 4294967296)", "Caster.mask: expected a layer mask of 32 bits"},
      {R"("mask": {"Default": true})", "Caster.mask: expected a layer mask"},
  };
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(Build(c.fields), nullptr) << c.fields;
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_NE(errors[0].find(c.mustSay), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].rfind("inline.template.json: ", 0), 0u) << errors[0];
  }
}

}  // namespace
}  // namespace platform::test
