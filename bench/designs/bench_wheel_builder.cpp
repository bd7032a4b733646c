// The on-the-spot wheels, timed in CPU seconds of one core (the budget is counted in the
// searching thread's CPU time, so a busy machine does not change what is measured).
// Goals: within 3 s the search reaches at most 1.1 times the shipped size for 选16中7保6
// (293) and 选16中7保5 (31) without those formulas; the proof of a 中7保6 wheel on 20 numbers (77,520 draws)
// takes under 50 ms.
#include "design/WheelBuilder.h"
#include "wheel/SortivoGS.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/ConditionSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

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
// n - 1 extended, 2: a greedy wheel), the shipped size for n, and the runs: with more than
// one, the run is repeated with seeds 1, 2, ... (the search's path, and so its result,
// depends on the seed) and the counters give the median, the best and the worst size and
// the share of runs within 1.1 times the shipped size.
void BM_BuildInThreeSeconds(benchmark::State &state)
{
    const int n = int(state.range(0));
    const Guarantee guarantee{7, int(state.range(1))};
    const int shipped = int(state.range(3)), runs = int(state.range(4));
    WheelBuildOptions options;
    options.request = Selection(n, guarantee);
    options.formulas = state.range(2) == 0 ? Shipped() : ShippedBelow(state.range(2) == 1 ? n : 0, guarantee);
    options.seconds = 3.0;
    options.cpuSeconds = true;
    std::vector<int> sizes;
    WheelBuildResult result;
    for (auto _ : state) {
        sizes.clear();
        for (int run = 1; run <= runs; ++run) {
            options.seed = std::uint64_t(run);
            result = BuildWheel(options);
            sizes.push_back(int(result.bets.size()));
        }
    }
    std::sort(sizes.begin(), sizes.end());
    const int within = int(std::count_if(sizes.begin(), sizes.end(), [&](int size) { return size <= 1.1 * shipped; }));
    state.counters["median"] = double(sizes[sizes.size() / 2]);
    state.counters["best"] = double(sizes.front());
    state.counters["worst"] = double(sizes.back());
    state.counters["within1.1"] = double(within) / double(runs);
    state.counters["start"] = double(result.startBets);
    state.counters["shipped"] = double(shipped);
    state.counters["steps"] = double(result.steps);
}
BENCHMARK(BM_BuildInThreeSeconds)
    ->ArgNames({"n", "t", "from", "shipped", "runs"})
    ->Args({16, 6, 0, 293, 1})
    ->Args({16, 6, 1, 293, 12})
    ->Args({16, 6, 2, 293, 1})
    ->Args({16, 5, 0, 31, 1})
    ->Args({16, 5, 1, 31, 1})
    ->Args({16, 5, 2, 31, 12})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The two local searches side by side on requests that start from a greedy wheel or a
// relabelled formula (bankers, conditions, no formula): argument 0 picks the request,
// argument 1 the search (0: the tabu search, 1: the weighting search).
void BM_SearchMethods(benchmark::State &state)
{
    static const struct
    {
        int n;                 // the numbers 1 to n, unless listed
        const char *numbers, *bankers, *guarantee, *where;
        int tolerance;
    } requests[] = {
        {16, "", "1", "中7保6", "", 0},
        {18, "", "1 2", "中7保5", "", 0},
        // fourteen numbers across the board, as a player with conditions picks them
        {14, "1 3 5 8 11 14 17 20 23 26 29 32 35 38", "", "中7保6",
         "sum=80-200 odd=2-5 big=2-5 consecutive=0-2 zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4", 1},
        {16, "", "", "中7保6", "", 0},
        {20, "", "", "中6保5", "", 0},
        {20, "", "", "中7保6", "", 0},
        {20, "", "20", "中7保6", "", 0},
    };
    const auto &r = requests[state.range(0)];
    WheelBuildOptions options;
    options.request = Selection(r.n, ParseGuarantee(QString::fromUtf8(r.guarantee)));
    if (*r.numbers)
        options.request.numbers = ParseNumberList(QString::fromUtf8(r.numbers), QStringLiteral("选号"));
    options.request.bankers = ParseNumberList(QString::fromUtf8(r.bankers), QStringLiteral("胆码"));
    options.request.conditions = ParseConditions(QString::fromUtf8(r.where), r.tolerance);
    options.formulas = state.range(0) == 3 ? TGSList{} : Shipped();
    options.seconds = 3.0;
    options.cpuSeconds = true;
    options.method = state.range(1) == 0 ? WheelSearchMethod::Automatic : WheelSearchMethod::Weighting;
    WheelBuildResult result;
    for (auto _ : state)
        result = BuildWheel(options);
    state.counters["bets"] = double(result.bets.size());
    state.counters["start"] = double(result.startBets);
    state.counters["steps"] = double(result.steps);
}
BENCHMARK(BM_SearchMethods)
    ->ArgNames({"request", "weighting"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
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
