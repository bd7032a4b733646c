// Speed of the exact counts behind bankers and conditions (goals: a condition set over
// all C(40,7) draws in under 2 s; the proof of a 中7保6 wheel on 20 numbers in under 50 ms).
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/BetListAnalysis.h"
#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/DrawCount.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace quorbel;

namespace {

// Every condition set, one failure allowed: each draw is worked out in full.
void BM_CountPassingDrawsAllConditions(benchmark::State &state)
{
    const ConditionSet conditions = ParseConditions(
        QStringLiteral("sum=100-180 odd=2-5 big=2-5 consecutive=0-2 zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4"), 1);
    std::int64_t passing = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(passing = CountPassingDraws(conditions));
    state.counters["passing"] = double(passing);
    state.counters["draws/s"] = benchmark::Counter(double(kAllDraws), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountPassingDrawsAllConditions)->Unit(benchmark::kMillisecond)->Iterations(3);

// The analysis dialog's count for the largest promise the window can ask for: 25 numbers,
// 中4保4 (about 15 million draws), over 666 bets (the size 3 s of search reach there; the
// bets are drawn at random, which costs the count the same).
void BM_AnalyseLargestPromise(benchmark::State &state)
{
    WheelRequest request;
    for (int n = 1; n <= 25; ++n)
        request.numbers << n;
    request.guarantee = Guarantee{4, 4};
    std::mt19937 random(7);
    QVector<TBet> bets;
    for (int b = 0; b < 666; ++b) {
        QVector<qint32> pool = request.numbers;
        std::shuffle(pool.begin(), pool.end(), random);
        bets << pool.mid(0, 7);
    }
    BetListAnalysis analysis;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis = AnalyseBetList(request, bets));
    state.counters["draws"] = double(analysis.draws);
}
BENCHMARK(BM_AnalyseLargestPromise)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
BENCHMARK_MAIN();
