// The cost of the texts the core makes in C-locale form whatever the process's locale: a
// reading with its range prefix (ten per statistics paint) and a trigger-level command. Run
// in the process's own locale and in a decimal-comma one, if the machine has it.
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "channel/MonitorScales.h"
#include "link/UnitCommands.h"

namespace {

void BM_FormatValue(benchmark::State& state)
{
    std::string text;
    float value = 0.0123f;
    for (auto _ : state) {
        theScales.FormatValue(text, 0, value, true);
        benchmark::DoNotOptimize(text.data());
        value += 1e-7f;
    }
}

void BM_TriggerLevelCommand(benchmark::State& state)
{
    int nLevel = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitCommands::TriggerLevel(1, nLevel));
        nLevel = (nLevel + 1) & 2047;
    }
}

// The same under the locale of a German desktop, as a tool without the application runs.
void BM_FormatValueDecimalComma(benchmark::State& state)
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        state.SkipWithError("the de_DE.UTF-8 locale is not installed");
        return;
    }
    BM_FormatValue(state);
    std::setlocale(LC_ALL, "C");
}

}  // namespace

BENCHMARK(BM_FormatValue);
BENCHMARK(BM_TriggerLevelCommand);
BENCHMARK(BM_FormatValueDecimalComma);

BENCHMARK_MAIN();
