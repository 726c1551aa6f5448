#pragma once
// An engine with the UI types registered on a 1080 x 1920 screen, and a way to build UI from template text.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestSupport.h"

namespace platform::test {

class UiTest : public EngineTest {
 protected:
  UiTest() {
    RegisterUiTypes();
    Screen::Reset();
  }
  ~UiTest() override { Screen::Reset(); }

  // Builds a live object tree from template JSON (single quotes stand for double quotes, to keep tests legible).
  GameObject& Build(std::string json) {
    for (char& c : json)
      if (c == '\'') c = '"';
    GameObject* o = engine->InstantiateJson(json, "test");
    EXPECT_NE(o, nullptr) << json;
    return *o;
  }

  template <class T>
  T& At(GameObject& root, std::string_view path) {
    GameObject* o = root.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

}  // namespace platform::test
