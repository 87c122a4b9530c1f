#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <benchmark/benchmark.h>

namespace {

using form::Control;

class ReadyForm {
public:
    ReadyForm() {
        form.Form_Load();
        view.texts[Control::cboRaceDef] = "Birdmen";
        view.texts[Control::cboRaceAtt] = "Fascist";
        view.texts[Control::txtMaxDps] = "52";
        view.texts[Control::txtDefClans] = "54";
        view.texts[Control::txtAttClans] = "66";
        view.texts[Control::cboDefRatio] = "5";
        view.texts[Control::cboAttRatio] = "15";
    }

    testing_support::MemoryView view;
    form::CalculatorForm form{view};
};

// The view records every write; clearing it each round keeps the benchmark from measuring a growing vector.
void BM_RunBattleSimulation(benchmark::State& state) {
    ReadyForm ready;
    for (auto _ : state) {
        ready.form.cmdResult_Click();
        ready.view.writes.clear();
    }
    benchmark::DoNotOptimize(ready.view.texts);
}
BENCHMARK(BM_RunBattleSimulation);

void BM_CalcAttClans(benchmark::State& state) {
    ReadyForm ready;
    for (auto _ : state) {
        ready.form.cmdAttReq_Click();
        ready.view.writes.clear();
    }
    benchmark::DoNotOptimize(ready.view.texts);
}
BENCHMARK(BM_CalcAttClans);

void BM_LeaveDefendingClans(benchmark::State& state) {
    ReadyForm ready;
    for (auto _ : state) {
        ready.form.txtDefClans_LostFocus();
        ready.view.writes.clear();
    }
    benchmark::DoNotOptimize(ready.view.texts);
}
BENCHMARK(BM_LeaveDefendingClans);

void BM_KeyPress(benchmark::State& state) {
    ReadyForm ready;
    for (auto _ : state) {
        char32_t key = U'7';
        ready.form.txtDefClans_KeyPress(key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyPress);

} // namespace
