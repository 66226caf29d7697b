// Per-frame overhead of the engine: one frame with N live behaviours that each do a trivial
// every-frame step, a quarter of them also waiting in a routine.
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public Behaviour {
public:
    long long ticks = 0;
    void OnUpdate() override { ++ticks; }
    void OnStart() override {
        if (reinterpret_cast<std::uintptr_t>(this) % 4 == 0) {
            StartRoutine(Loop());
        }
    }

private:
    Routine Loop() {
        for (;;) {
            co_await WaitSeconds(0.5);
            ++ticks;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    engine.GetClock().SetFixedStep(1.0 / 60.0);
    const int count = static_cast<int>(state.range(0));
    SceneObject* parent = engine.CreateObject("parent");
    for (int i = 0; i < count; ++i) {
        engine.CreateObject("ticker", parent)->AddComponent<Ticker>();
    }
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
