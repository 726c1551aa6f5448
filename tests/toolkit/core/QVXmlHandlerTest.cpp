// Manifest edits: the element named by its attributes is created once, placed among its siblings, updated,
// deleted; attribute values are matched as data, never as query text; a missing root stops the edit.

#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVXmlHandler.h"

namespace Qorvin::Tessarel {
namespace {

using Attr = QVXmlHandler::QVXmlAttribute;
using Element = QVXmlHandler::QVXmlElement;
using Type = QVXmlHandler::QVAttributeType;

// The document that each test edits. It has a "meta-data" inside the activity as well as two
// directly under the application, so a search that goes too deep is noticed. It declares the
// android prefix but not the tools prefix, which lets the update test see that one being added.
constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.qorvin.stealth">
  <uses-permission android:name="android.permission.INTERNET"/>
  <uses-permission android:name="android.permission.VIBRATE"/>
  <uses-permission android:name="android.permission.WAKE_LOCK"/>
  <application android:label="Qorvin">
    <activity android:name="MainActivity">
      <meta-data android:name="nested" android:value="1"/>
    </activity>
    <meta-data android:name="first" android:value="1"/>
    <meta-data android:name="second" android:value="2"/>
  </application>
</manifest>
)";

// The tests edit a parsed copy of `kManifest` in memory and judge the result by its text or by the
// order of its children. Each test gets a fresh fixture, and so an unedited document.
class QVXmlHandlerTest : public platform::test::EngineTest {
 protected:
  // A constructor cannot use the ASSERT macros, because they return from the function, so a failed
  // parse is recorded with EXPECT.
  QVXmlHandlerTest() { EXPECT_TRUE(doc.load_string(kManifest)); }

  pugi::xml_node Root() { return doc.document_element(); }
  // Writes out the whole document, so comparing the text before and after catches a change
  // anywhere in it.
  std::string Text() const {
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
  }
  // Names (android:name) of the children of node called childName, in order.
  std::string Names(pugi::xml_node node, const char* childName) const {
    std::string names;
    for (pugi::xml_node c : node.children(childName)) names += std::string(c.attribute("android:name").value()) + ";";
    return names;
  }
  // Static so that the callback given to `UpdateDocument`, which captures nothing, can use it too.
  static Element Permission(const std::string& name) {
    return Element{"", "uses-permission", {Attr("name", Type::Android, name)}};
  }

  pugi::xml_document doc;
};

// Creating an element that is already there counts as success and leaves the text as it was, so an
// edit can be repeated without piling up copies.
TEST_F(QVXmlHandlerTest, CreateAddsTheElementOnceAndPlacesItAmongItsSiblings) {
  const std::string before = Text();
  EXPECT_TRUE(QVXmlHandler::CreateElement(doc, Root(), Permission("android.permission.VIBRATE")));
  EXPECT_EQ(Text(), before);

  QVXmlHandler::CreateElement(doc, Root(), Permission("android.permission.CAMERA"));
  // The final `true` puts the element ahead of its siblings. CAMERA therefore lands after
  // WAKE_LOCK, still grouped with the permissions, and NFC lands before INTERNET.
  QVXmlHandler::CreateElement(doc, Root(), Permission("android.permission.NFC"), true);
  EXPECT_EQ(Names(Root(), "uses-permission"),
            "android.permission.NFC;android.permission.INTERNET;android.permission.VIBRATE;"
            "android.permission.WAKE_LOCK;android.permission.CAMERA;");
  // An element of a new kind goes last under its root.
  QVXmlHandler::CreateElement(doc, Root(), Element{"", "queries", {Attr("id", Type::None, "q")}});
  EXPECT_STREQ(Root().last_child().name(), "queries");
}

// The path picks the application node, and the position among siblings is then worked out from
// that node's own children. The "nested" entry inside the activity must neither attract the new
// element nor move.
TEST_F(QVXmlHandlerTest, SiblingsAreChildrenOfTheRootNotDeeperNamesakes) {
  const Element meta{"/manifest/application", "meta-data", {Attr("name", Type::Android, "third")}};
  ASSERT_TRUE(QVXmlHandler::CreateElement(doc, Root(), meta));
  // A pugixml node is a light handle into the document and not a copy, so `app` also shows the
  // edits made after this line.
  const pugi::xml_node app = Root().child("application");
  EXPECT_EQ(Names(app, "meta-data"), "first;second;third;");
  EXPECT_EQ(Names(app.child("activity"), "meta-data"), "nested;");

  const Element before{"/manifest/application", "meta-data", {Attr("name", Type::Android, "zeroth")}};
  ASSERT_TRUE(QVXmlHandler::CreateElement(doc, Root(), before, true));
  EXPECT_EQ(Names(app, "meta-data"), "zeroth;first;second;third;");
}

TEST_F(QVXmlHandlerTest, AttributeValuesAreMatchedAsDataNotAsQueryText) {
  // Pasted into the query, this value would close the test and match every permission.
  const Element sly = Permission("x' or '1'='1");
  // With every permission matching, this would already return a node, and the creation below would
  // be skipped as a duplicate.
  EXPECT_FALSE(QVXmlHandler::GetExistingNode(Root(), sly));
  ASSERT_TRUE(QVXmlHandler::CreateElement(doc, Root(), sly));
  EXPECT_TRUE(QVXmlHandler::GetExistingNode(Root(), sly));
  // Both quote kinds in one value: created once, found again.
  const Element quotes = Permission("it's \"quoted\"");
  // An XPath string literal has no escape for its own quote, so a value with both kinds cannot be
  // written as one literal. The second call must still recognise the element made by the first.
  QVXmlHandler::CreateElement(doc, Root(), quotes);
  QVXmlHandler::CreateElement(doc, Root(), quotes);
  int found = 0;
  for (pugi::xml_node c : Root().children("uses-permission"))
    found += std::string(c.attribute("android:name").value()) == "it's \"quoted\"";
  EXPECT_EQ(found, 1);
  // An element name that is not a name is refused, not run as a query.
  EXPECT_FALSE(QVXmlHandler::CreateElement(doc, Root(), Element{"", "a | //*", {Attr("n", Type::None, "v")}}));
}

// Runs create, update and delete against two unusable root paths, and expects the same outcome
// from all three: false, one error and an unchanged document.
TEST_F(QVXmlHandlerTest, AMissingRootIsReportedAndNothingChanges) {
  const std::string before = Text();
  struct Case {
    const char* rootPath;
    const char* error;
  };
  // The first path lacks the leading slash and is refused for its form. The second is well formed
  // but leads to no node. Each has its own message.
  for (const Case c : {Case{"manifest/application", "Root Path must start with a'/'"},
                       Case{"/manifest/nowhere", "[Tessarel][XML] no node at root path /manifest/nowhere"}}) {
    SCOPED_TRACE(c.rootPath);
    const Element e{c.rootPath, "meta-data", {Attr("name", Type::Android, "lost")}};
    // Each operation reports the root once and goes no further.
    const auto reportsOnce = [&](bool done) {
      EXPECT_FALSE(done);
      EXPECT_EQ(log.Count(c.error), 1);
      // The count above finds the expected message. This one rules out further errors, such as a
      // second complaint from a step that should not have been reached.
      EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
      // Cleared after each operation, so the next one is judged on its own messages.
      log.Clear();
    };
    log.Clear();
    reportsOnce(QVXmlHandler::CreateElement(doc, Root(), e));
    // Asks for creation if the element is missing, yet a missing root still stops it: creating
    // covers the element and not the path to it.
    reportsOnce(QVXmlHandler::UpdateElement(doc, Root(), e, {Attr("value", Type::Android, "v")}, true));
    reportsOnce(QVXmlHandler::DeleteNode(Root(), e));
    EXPECT_EQ(Text(), before);
  }
}

TEST_F(QVXmlHandlerTest, UpdateChangesAttributesOrCreatesOnlyWhenAsked) {
  const Element first{"/manifest/application", "meta-data", {Attr("name", Type::Android, "first")}};
  // The element is found by its name attribute, and its value goes from "1" to "42". Attributes to
  // find by and attributes to set are passed separately.
  ASSERT_TRUE(QVXmlHandler::UpdateElement(doc, Root(), first, {Attr("value", Type::Android, "42")}));
  EXPECT_STREQ(QVXmlHandler::GetExistingNode(Root(), first).attribute("android:value").value(), "42");

  const std::string before = Text();
  const Element missing{"/manifest/application", "meta-data", {Attr("name", Type::Android, "new")}};
  // Without the last argument a missing element stays missing. The text comparison below is what
  // proves it.
  QVXmlHandler::UpdateElement(doc, Root(), missing, {Attr("name", Type::Android, "new")});
  EXPECT_EQ(Text(), before);
  // The same missing element, now with the flag set. The new node must carry the identifying name,
  // so that it can be found again, as well as the extra tools attribute.
  QVXmlHandler::UpdateElement(doc, Root(), missing,
                              {Attr("name", Type::Android, "new"), Attr("node", Type::Tools, "replace")}, true);
  const pugi::xml_node made = QVXmlHandler::GetExistingNode(Root(), missing);
  ASSERT_TRUE(made);
  EXPECT_STREQ(made.attribute("tools:node").value(), "replace");
  // The tools prefix is declared once on the document's root element.
  EXPECT_STREQ(Root().attribute("xmlns:tools").value(), QVXmlHandler::TOOLS_NAMESPACE);

  // The node just created is also what the deletion is tried on, found through the same
  // description.
  ASSERT_TRUE(QVXmlHandler::DeleteNode(Root(), missing));
  EXPECT_FALSE(QVXmlHandler::GetExistingNode(Root(), missing));
}

// Covers the file round trip: load by name from the data folder, run the edit, save. When the load
// fails, neither the edit nor the save may happen.
TEST_F(QVXmlHandlerTest, DocumentsAreEditedInTheDataFolderAndABrokenOneIsLeftAlone) {
  platform::Application::SetPersistentDataPath(dataDir.str());
  const auto path = dataDir.path() / "AndroidManifest.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before `UpdateDocument` opens it.
  std::ofstream(path) << kManifest;
  EXPECT_TRUE(QVXmlHandler::UpdateDocument("AndroidManifest.xml", [](pugi::xml_document& d, pugi::xml_node root) {
    QVXmlHandler::CreateElement(d, root, Permission("android.permission.CAMERA"));
  }));
  // Loads the file again into a separate document, so the check sees what reached the disk and not
  // the edited copy in memory.
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file(path.c_str()));
  EXPECT_TRUE(QVXmlHandler::GetExistingNode(saved.document_element(), Permission("android.permission.CAMERA")));

  std::ofstream(path) << "<manifest><unclosed>";
  EXPECT_FALSE(QVXmlHandler::UpdateDocument("AndroidManifest.xml", [](pugi::xml_document&, pugi::xml_node) {
    // Reaching this line fails the test, which makes the callback itself the check that it was not
    // called.
    ADD_FAILURE() << "no edit runs on a document that did not load";
  }));
  std::ifstream in(path);
  // Compares the raw text, so even a rewrite of the same broken content in another layout would be
  // noticed.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<manifest><unclosed>");
  // The folder belongs to this fixture, so the application's path is not left pointing at it.
  platform::Application::SetPersistentDataPath("");
}

}  // namespace
}  // namespace Qorvin::Tessarel
