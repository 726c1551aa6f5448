/*
 * Loads templates and scenes from JSON, copies them, and checks the resulting objects, their
 * references and the errors logged for bad input. A loaded template is a cached, inert object
 * tree; Instantiate turns it, or a live object, into a running copy whose inner references point
 * inside the copy. Probes write their lifecycle steps to the shared journal, which shows when a
 * copy wakes and that a template does not. Refusals are checked through the captured log, as a
 * failed load returns null and its reason appears only there. Component types have to be
 * registered before a template that names them is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class TemplateTest : public EngineTest {
 protected:
  // The journal is a static that outlives each test, so entries left by an earlier test would
  // break the counts and the emptiness checks below.
  TemplateTest() {
    RegisterProbeTypes();
    Journal().clear();
  }
};

TEST_F(TemplateTest, TemplateIsInertButCallable) {
  GameObject* tpl = Resources::LoadTemplate("engine/Guard");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isInert());
  // Running frames gives a template wrongly treated as live the chance to Start and Update, not
  // only to Awake.
  Frames(2);
  EXPECT_TRUE(Journal().empty());  // no lifecycle step for a template
  Probe* p = tpl->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "root");
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  // The reference written in the file is already resolved to an object inside the template's own
  // tree.
  EXPECT_EQ(p->target.get(), tpl->FindPath("Body/Head"));
  EXPECT_EQ(Resources::LoadTemplate("engine/Guard"), tpl);  // cached
}

TEST_F(TemplateTest, CopyRemapsInternalReferencesAndKeepsResourceOnes) {
  GameObject* tpl = Resources::LoadTemplate("engine/Guard");
  ASSERT_NE(tpl, nullptr);
  GameObject& parent = GameObject::Create("Level");
  GameObject* copy = Instantiate(*tpl, &parent.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Guard(Clone)");
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_FALSE(copy->isInert());
  EXPECT_EQ(copy->parent(), &parent);
  // Given only a parent, the copy keeps the local position stored in the template.
  EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
  Probe* root = copy->GetComponent<Probe>();
  EXPECT_EQ(root->target.get(), copy->FindPath("Body/Head"));
  // Without this check, a reference that was copied but not remapped would let the live object act
  // on the shared template.
  EXPECT_NE(root->target.get(), tpl->FindPath("Body/Head"));
  EXPECT_EQ(root->buddy.get(), copy->FindPath("Body")->GetComponent<Probe>());
  // A reference to another template stays a reference to that template.
  Probe* fx = copy->FindPath("Effect")->GetComponent<Probe>();
  EXPECT_EQ(fx->target.get(), Resources::LoadTemplate("engine/Spark"));
  // Creation steps ran inside the call, scene start before the first frame.
  EXPECT_EQ(Steps("Awake").size(), 3u);
  // Awake has run for all three probes of the copy, but Start waits for a frame, so the caller can
  // still set fields after Instantiate and before Start sees them.
  EXPECT_TRUE(Steps("Start").empty());
  Frames(1);
  EXPECT_EQ(Steps("Start").size(), 3u);
}

TEST_F(TemplateTest, CopyOfALiveObjectCarriesChangedFieldsAndOutsideReferences) {
  GameObject* tpl = Resources::LoadTemplate("engine/Guard");
  GameObject& outside = GameObject::Create("Outside");
  GameObject* first = Instantiate(*tpl, Vector3(0, 0, 5), Quat::Euler(0, 90, 0));
  // Changed after the copy was made, so the second copy shows 7 only if it is taken from the live
  // object and not from the template's 2.5.
  first->GetComponent<Probe>()->speed = 7.f;
  // This object is not below the one being copied, so there is no counterpart to remap to and the
  // copy must keep the same pointer.
  first->FindPath("Body")->GetComponent<Probe>()->target = &outside;
  GameObject* second = Instantiate(*first);
  // The suffix is added to whatever the source is called, so copying a copy repeats it.
  EXPECT_EQ(second->name(), "Guard(Clone)(Clone)");
  EXPECT_FLOAT_EQ(second->GetComponent<Probe>()->speed, 7.f);
  EXPECT_EQ(second->FindPath("Body")->GetComponent<Probe>()->target.get(), &outside);
  EXPECT_NEAR(first->transform().eulerAngles().y, 90.f, 1e-3);
  EXPECT_NEAR(first->transform().position().z, 5.f, 1e-5);
}

TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
  GameObject* squad = Instantiate(*Resources::LoadTemplate("engine/Squad"));
  ASSERT_NE(squad, nullptr);
  GameObject* alpha = squad->FindChild("Alpha");
  GameObject* bravo = squad->FindChild("Bravo");
  ASSERT_TRUE(alpha && bravo);
  EXPECT_EQ(alpha->transform().localPosition(), Vector3(5, 0, 0));
  // Alpha keeps the speed from Guard's own file, while Bravo's 9 comes from an override in the
  // squad. The override must not reach its sibling or the cached Guard.
  EXPECT_FLOAT_EQ(alpha->GetComponent<Probe>()->speed, 2.5f);
  EXPECT_FLOAT_EQ(bravo->GetComponent<Probe>()->speed, 9.f);
  // Each nested copy's references point inside that copy.
  EXPECT_EQ(alpha->GetComponent<Probe>()->target.get(), alpha->FindPath("Body/Head"));
  EXPECT_EQ(bravo->GetComponent<Probe>()->target.get(), bravo->FindPath("Body/Head"));
}

TEST_F(TemplateTest, SceneLoadsWithAbsoluteReferencesAndKeepsPersistentObjects) {
  GameObject& kept = GameObject::Create("Hub");
  engine->DontDestroyOnLoad(kept);
  GameObject& dropped = GameObject::Create("Old");
  // Watches the object without keeping it alive: it reads false once the scene load has destroyed
  // the old root.
  Ref<GameObject> rd(&dropped);
  ASSERT_TRUE(engine->LoadSceneNow("engine/Main"));
  EXPECT_FALSE(rd);
  EXPECT_EQ(engine->FindRoot("Hub"), &kept);
  GameObject* world = engine->FindRoot("World");
  ASSERT_NE(world, nullptr);
  // Two roots share the name "Hud": the reference and FindRoot both take the first.
  EXPECT_EQ(world->GetComponent<Probe>()->target.get(), engine->FindRoot("Hud")->FindChild("Button"));
}

struct BadCase {
  const char* path;
  const char* mustSay;
};

// The template at the case's path loads empty with one error saying what the case says; returns that error.
std::string ExpectRefused(const BadCase& c, LogCapture& log) {
  // Cleared for each case, so the count below covers this load alone.
  log.Clear();
  EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
  const auto errors = log.texts(LogLevel::Error);
  EXPECT_EQ(errors.size(), 1u) << c.path;
  // The size check above does not stop the function when it fails, so reading the first error of
  // an empty list has to be prevented here.
  if (errors.empty()) return {};
  EXPECT_NE(errors[0].find(c.mustSay), std::string::npos) << errors[0];
  return errors[0];
}

TEST_F(TemplateTest, BadTemplatesLogOneClearErrorAndLoadEmpty) {
  const BadCase cases[] = {
      {"engine/Bad/Malformed", "malformed JSON"},
      {"engine/Bad/Unknown", "unknown component type 'NoSuchThing'"},
      {"engine/Bad/WrongType", "Probe.speed: expected a number"},
      {"engine/Bad/MissingRes", "missing template 'engine/Nowhere'"},
      {"engine/Bad/BadPath", "nothing at 'No/Such/Child'"},
      {"engine/Bad/DoesNotExist", "could not be found"},
      // A field or member nothing reads would drop its value without a word.
      {"engine/Bad/UnknownField", "UnknownField:Probe: unknown field 'sped'"},
      {"engine/Bad/MisspeltOverride", "MisspeltOverride/Alpha.overrides:Probe: unknown field 'spead'"},
      {"engine/Bad/UnknownOverrideMember", "UnknownOverrideMember/Alpha.overrides: unknown member 'feilds'"},
      {"engine/Bad/UnknownMember", "UnknownMember: unknown member 'chlidren'"},
      // A vector member or a rotation that is no number would leave the value unchanged or make it NaN.
      {"engine/Bad/VectorMember", "VectorMember.position: expected a vector of numbers"},
      {"engine/Bad/ZeroRotation", "ZeroRotation.rotation: expected Euler angles [x, y, z] or a quaternion"},
  };
  for (const auto& c : cases) {
    const std::string error = ExpectRefused(c, log);
    // Every other case has a file that was opened, and the message must name it so that the fault
    // can be found; a path with no file behind it has none to name.
    if (std::string(c.path) != "engine/Bad/DoesNotExist") {
      EXPECT_NE(error.find(std::string(c.path) + ".template.json"), std::string::npos) << error;
    }
  }
  // No refused template got as far as running a lifecycle step on the parts that were built before
  // the error.
  EXPECT_TRUE(Journal().empty());
}

// Any quaternion but the zero one is a rotation, however short or long it is written.
TEST_F(TemplateTest, QuaternionsOfAnyLengthButZeroAreNormalised) {
  // Files write x, y, z, w while the constructor takes w first, so [0, 0, 0, 2] becomes
  // Quaternion(1, 0, 0, 0). The other two rows have squares that leave float range: 1e-30 squared
  // underflows to zero and 3e38 squared overflows to infinity, so a plain float length would fail
  // on both.
  const std::pair<const char*, Quaternion> cases[] = {
      {"[1e-30, 0, 0, 0]", Quaternion(0, 1, 0, 0)},
      {"[0, 3e38, 0, 3e38]", Quaternion(std::sqrt(0.5f), 0, std::sqrt(0.5f), 0)},
      {"[0, 0, 0, 2]", Quaternion(1, 0, 0, 0)},
  };
  for (const auto& [written, expected] : cases) {
    const std::string json = std::string(R"({"name": "Turned", "rotation": )") + written + "}";
    GameObject* o = engine->InstantiateJson(json, "inline", nullptr, true);
    ASSERT_NE(o, nullptr) << written;
    const Quaternion q = o->transform().localRotation();
    // Compared member by member, so the sign matters too: the negated quaternion would be the same
    // rotation but would fail here.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], expected[i], 1e-6f) << written << " [" << i << "]";
  }
}

TEST_F(TemplateTest, ResourcePathsThatLeaveTheFolderAreRefused) {
  // A leading parent step, an absolute path, a climb out from the middle of a path, and a
  // backslash, which is a single character once the literal is read.
  for (const char* p : {"../etc/passwd", "/etc/passwd", "engine/../../x", "a\\b"}) {
    log.Clear();
    EXPECT_EQ(Resources::LoadTemplate(p), nullptr) << p;
    EXPECT_TRUE(log.Contains("Refused resource path")) << p;
  }
  // Harmless spellings are reduced to one form, so that "./engine//Guard" and "engine/Guard" name
  // the same resource.
  EXPECT_EQ(Resources::Normalize("./engine//Guard"), "engine/Guard");
}

// A file or folder link that points out of the resources folder is refused as such, not as a missing resource.
TEST_F(TemplateTest, LinksOutOfTheFolderAreRefusedSayingSo) {
  TempDir outside, root;
  std::ofstream(outside.path() / "Secret.template.json") << R"({"name": "Secret"})";
  std::ofstream(outside.path() / "Notes.txt") << "private\n";
  std::ofstream(root.path() / "Inside.template.json") << R"({"name": "Inside"})";
  // Linked and Far lead outside, by a file link and a folder link; Alias leads to a file under the
  // same root. Only the target may decide, not the fact that a link is used.
  std::filesystem::create_symlink(outside.path() / "Secret.template.json", root.path() / "Linked.template.json");
  std::filesystem::create_symlink(root.path() / "Inside.template.json", root.path() / "Alias.template.json");
  std::filesystem::create_directory_symlink(outside.path(), root.path() / "Far");
  // Here the link is reached through another template, once as a nested child and once as a
  // component's reference, so the error has to name the including file and the place in it as
  // well.
  std::ofstream(root.path() / "Nests.template.json") << R"({"name": "Nests", "children": [{"template": "Linked"}]})";
  std::ofstream(root.path() / "Refers.template.json")
      << R"({"name": "Refers", "components": [{"type": "Probe", "target": "res:Far/Secret"}]})";
  Resources::SetRoot(root.str());

  const BadCase cases[] = {
      {"Linked", "Resource 'Linked' (template) leaves the resources folder through a link"},
      {"Far/Secret", "Resource 'Far/Secret' (template) leaves the resources folder through a link"},
      {"Nests", "Nests.template.json: Nests.template: template 'Linked' leaves the resources folder through a link"},
      {"Refers", "Refers.template.json: Refers:Probe.target: template 'Far/Secret' leaves the resources folder"},
      {"Nowhere", "Resource 'Nowhere' (template) could not be found"},
  };
  // Nowhere is in the list to keep the two messages apart: a resource that does not exist must not
  // be reported as a link that leaves the folder.
  for (const auto& c : cases) ExpectRefused(c, log);
  log.Clear();
  // Text resources go through the same check, and the message gives the type that was asked for.
  EXPECT_EQ(Resources::Load<TextAsset>("Far/Notes"), nullptr);
  EXPECT_TRUE(log.Contains("Resource 'Far/Notes' (TextAsset) leaves the resources folder through a link"));
  // A link that stays inside is a resource like any other.
  EXPECT_NE(Resources::LoadTemplate("Alias"), nullptr);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

struct SelfDestroyer : Component {
  // Runs while Instantiate is still at work on the copy, so the object is gone before the caller
  // gets it.
  void Awake() override { Engine::Current().DestroyImmediate(&gameObject()); }
};

TEST_F(TemplateTest, CopyThatDestroysItselfWhileWakingReadsAsNull) {
  ComponentRegistry::Register<SelfDestroyer>("SelfDestroyer");
  // Building the template does not run Awake, otherwise it would destroy itself here and the check
  // below would fail.
  GameObject* tpl = engine->InstantiateJson(R"({"name": "Second", "components": [{"type": "SelfDestroyer"}]})",
                                            "inline", nullptr, true);
  ASSERT_NE(tpl, nullptr);
  // The caller gets null and not a pointer to a destroyed object, so code that copies a template
  // has to allow for null even when the template is good.
  EXPECT_EQ(Instantiate(*tpl), nullptr);
  EXPECT_EQ(engine->FindRoot("Second(Clone)"), nullptr);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

TEST_F(TemplateTest, TemplatesThatIncludeThemselvesAreRefusedNamingTheChain) {
  struct Case {
    const char* path;
    bool scene;
    const char* chain;
    const char* file;  // the file whose node closes the loop
  };
  // The chain begins at the template that repeats, not at the one asked for: loading Outer reports
  // A -> B -> A without Outer. The file named is the one whose node leads back, here B's.
  const Case cases[] = {
      {"engine/Cycle/Self", false, "engine/Cycle/Self -> engine/Cycle/Self", "Cycle/Self.template.json"},
      {"engine/Cycle/A", false, "engine/Cycle/A -> engine/Cycle/B -> engine/Cycle/A", "Cycle/B.template.json"},
      {"engine/Cycle/B", false, "engine/Cycle/B -> engine/Cycle/A -> engine/Cycle/B", "Cycle/A.template.json"},
      {"engine/Cycle/Outer", false, "engine/Cycle/A -> engine/Cycle/B -> engine/Cycle/A", "Cycle/B.template.json"},
      {"engine/Cycle/Start", true, "engine/Cycle/A -> engine/Cycle/B -> engine/Cycle/A", "Cycle/B.template.json"},
  };
  for (const Case& c : cases) {
    log.Clear();
    if (c.scene)
      EXPECT_FALSE(engine->LoadSceneNow(c.path)) << c.path;
    else
      EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
    const auto errors = log.texts(LogLevel::Error);
    // Stops the test on a wrong count, as the lines below read the first error. One error also
    // means that the loop is reported once and not again by each template around it.
    ASSERT_EQ(errors.size(), 1u) << c.path;
    EXPECT_NE(errors[0].find(std::string("templates include each other: ") + c.chain), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
  }
  // Including the same template twice is no loop.
  EXPECT_NE(Resources::LoadTemplate("engine/Squad"), nullptr);
}

}  // namespace
}  // namespace platform::test
