// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <benchmark/benchmark.h>

namespace {

using form::Control;

// Times the form's event handlers without a window: ReadyForm loads a form over an in-memory view
// and fills in one battle, outside the timed loop, and the benchmarks then call a handler on it
// again and again.
class ReadyForm {
public:
    ReadyForm() {
        form.Form_Load();
        // Set after Form_Load, so these texts stand whatever loading writes.
        view.texts[Control::cboRaceDef] = "Birdmen";
        view.texts[Control::cboRaceAtt] = "Fascist";
        view.texts[Control::txtMaxDps] = "52";
        view.texts[Control::txtDefClans] = "54";
        view.texts[Control::txtAttClans] = "66";
        view.texts[Control::cboDefRatio] = "5";
        view.texts[Control::cboAttRatio] = "15";
    }

    // Must stay above the form, which is built from it: members are constructed in declaration
    // order.
    testing_support::MemoryView view;
    form::CalculatorForm form{view};
};

// The view records every write; clearing it each round keeps the benchmark from measuring a growing vector.
void BM_Handler(benchmark::State& state, void (form::CalculatorForm::*handler)()) {
    ReadyForm ready;
    for (auto _ : state) {
        (ready.form.*handler)();
        ready.view.writes.clear();
    }
    benchmark::DoNotOptimize(ready.view.texts);
}
BENCHMARK_CAPTURE(BM_Handler, RunBattleSimulation, &form::CalculatorForm::cmdResult_Click);
BENCHMARK_CAPTURE(BM_Handler, CalcAttClans, &form::CalculatorForm::cmdAttReq_Click);
BENCHMARK_CAPTURE(BM_Handler, LeaveDefendingClans, &form::CalculatorForm::txtDefClans_LostFocus);

void BM_KeyPress(benchmark::State& state) {
    ReadyForm ready;
    for (auto _ : state) {
        // A fresh key each round, so no change to it carries over into the next call.
        char32_t key = U'7';
        ready.form.txtDefClans_KeyPress(key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyPress);

} // namespace
