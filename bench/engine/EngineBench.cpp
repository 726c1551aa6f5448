// Frame cost of the component model: update dispatch and template instantiation.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace {

using namespace platform;

// The update is one multiply and one add, so the cost around the call dominates. Fields exposes
// speed and target, the two names the JSON template below sets; angle is left out.
struct Spinner : Component {
  float angle = 0.f;
  float speed = 90.f;
  Ref<GameObject> target;
  void Update() override { angle += speed * Time::deltaTime(); }
  void Fields(FieldVisitor& v) override {
    v("speed", speed);
    v("target", target);
  }
};

// The same work as a plain loop over the components, with no engine around it: the floor for dispatch.
void BM_Update_PlainLoop(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < state.range(0); ++i) spinners.push_back(GameObject::Create("S").AddComponent<Spinner>());
  // One untimed frame, so first-frame work stays out of the measurement.
  engine.Step(1.0 / 60);
  for (auto _ : state) {
    for (Spinner* s : spinners) s->Update();
    // Makes the compiler treat the written angles as observed, so it cannot drop the updates.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Uses the same component count as the plain loop, so the difference between the two is what the
// engine's frame adds.
void BM_Update_EngineFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("S").AddComponent<Spinner>();
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One root and 99 parts, each with a Spinner holding one reference to resolve.
std::string HundredObjectTemplate() {
  std::string children;
  for (int i = 0; i < 99; ++i) {
    if (i) children += ",";
    children += R"({"name": "Part)" + std::to_string(i) +
                R"(", "position": [1, 2, 3], "components": [{"type": "Spinner", "speed": 3, "target": "."}]})";
  }
  return R"({"name": "Big", "components": [{"type": "Spinner", "target": "Part7"}], "children": [)" + children + "]}";
}

void BM_Instantiate100ObjectTemplate(benchmark::State& state) {
  Log::SetConsole(false);
  // Must come before the template is built, since its JSON names the type by this string.
  ComponentRegistry::Register<Spinner>("Spinner");
  Engine engine;
  GameObject* tpl = engine.InstantiateJson(HundredObjectTemplate(), "Big", nullptr, true);
  if (!tpl) {
    state.SkipWithError("template did not build");
    return;
  }
  for (auto _ : state) {
    GameObject* copy = engine.Instantiate(*tpl);
    benchmark::DoNotOptimize(copy);
    // Destroyed inside the timed loop, so the figure covers creation and destruction and copies do
    // not pile up.
    engine.DestroyImmediate(copy);
  }
  // The 100 is the root plus 99 parts; change it together with the template.
  state.SetItemsProcessed(state.iterations() * 100);
}

BENCHMARK(BM_Update_PlainLoop)->Arg(10000);
BENCHMARK(BM_Update_EngineFrame)->Arg(10000);
BENCHMARK(BM_Instantiate100ObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
