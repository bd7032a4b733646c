// The on-the-spot wheels, timed in CPU seconds of one core (the budget is counted in the
// searching thread's CPU time, so a busy machine does not change what is measured).
// Goals: within 3 s the search reaches at most 1.1 times the shipped size for 选16中7保6
// (293) and 选16中7保5 (31); the proof of a 中7保6 wheel on 20 numbers (77,520 draws)
// takes under 50 ms.
#include "design/WheelBuilder.h"
#include "wheel/SortivoGS.h"
#include "wheel/guarantee/BetCoverage.h"

#include <benchmark/benchmark.h>

using namespace quorbel;

namespace {

const TGSList &Shipped()
{
    static const TGSList formulas = [] {
        TGSList list;
        LoadGS(QStringLiteral(QUORBEL_GS_FILE), list);
        return list;
    }();
    return formulas;
}

// The shipped formulas without those of the guarantee for `fromSize` numbers and more, so
// that the search starts from the one for fromSize - 1 extended (or, with fromSize 0, from
// a greedy wheel).
TGSList ShippedBelow(int fromSize, const Guarantee &guarantee)
{
    TGSList kept;
    for (const TSortivo_GS &formula : Shipped()) {
        const QString suffix = GuaranteeName(guarantee);
        bool drop = formula.Name.endsWith(suffix) && fromSize == 0;
        for (int n = std::max(fromSize, 1); n <= 25 && fromSize > 0; ++n)
            drop = drop || formula.Name == QStringLiteral("选%1").arg(n) + suffix;
        if (!drop)
            kept.append(formula);
    }
    return kept;
}

WheelRequest Selection(int n, const Guarantee &guarantee)
{
    WheelRequest request;
    for (int x = 1; x <= n; ++x)
        request.numbers.append(x);
    request.guarantee = guarantee;
    return request;
}

// Arguments: n, t, where the search starts (0: the shipped formula for n, 1: the one for
// n - 1 extended, 2: a greedy wheel), the shipped size for n.
void BM_BuildInThreeSeconds(benchmark::State &state)
{
    const int n = int(state.range(0));
    const Guarantee guarantee{7, int(state.range(1))};
    WheelBuildOptions options;
    options.request = Selection(n, guarantee);
    options.formulas = state.range(2) == 0 ? Shipped() : ShippedBelow(state.range(2) == 1 ? n : 0, guarantee);
    options.seconds = 3.0;
    options.cpuSeconds = true;
    WheelBuildResult result;
    for (auto _ : state)
        result = BuildWheel(options);
    state.counters["bets"] = double(result.bets.size());
    state.counters["start"] = double(result.startBets);
    state.counters["shipped"] = double(state.range(3));
    state.counters["ratio"] = double(result.bets.size()) / double(state.range(3));
    state.counters["steps"] = double(result.steps);
}
BENCHMARK(BM_BuildInThreeSeconds)
    ->ArgNames({"n", "t", "from", "shipped"})
    ->Args({16, 6, 0, 293})
    ->Args({16, 6, 1, 293})
    ->Args({16, 6, 2, 293})
    ->Args({16, 5, 0, 31})
    ->Args({16, 5, 1, 31})
    ->Args({16, 5, 2, 31})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The exhaustive proof of a 中7保6 wheel on 20 numbers: all 77,520 draws inside them.
void BM_ProveSixOfSevenOnTwenty(benchmark::State &state)
{
    WheelBuildOptions options;
    options.request = Selection(20, Guarantee{7, 6});
    options.formulas = Shipped();
    options.seconds = 0.0; // the wheel the start gives: its size does not matter here
    const WheelBuildResult wheel = BuildWheel(options);
    BetCoverage coverage;
    for (auto _ : state)
        benchmark::DoNotOptimize(coverage = MeasureBetCoverage(options.request, wheel.bets));
    if (!coverage.keepsPromise() || coverage.draws != 77520)
        state.SkipWithError("the wheel does not keep its promise");
    state.counters["bets"] = double(wheel.bets.size());
    state.counters["draws"] = double(coverage.draws);
}
BENCHMARK(BM_ProveSixOfSevenOnTwenty)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
