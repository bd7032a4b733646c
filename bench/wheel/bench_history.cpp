// Speed of the draw history and the prizes (goals: importing 5,000 draws under 50 ms;
// checking 11,440 bets against 5,000 draws under 1 s; the exact prize analysis of
// 11,440 bets over all C(40,7) draws with their special numbers under 5 s).
#include "wheel/NumberDraw.h"
#include "wheel/design/Combinatorics.h"
#include "wheel/history/HistoryImport.h"
#include "wheel/history/HistoryLine.h"
#include "wheel/history/PrizeAnalysis.h"
#include "wheel/history/PrizeCheck.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace quorbel;

namespace {

constexpr int kDraws = 5000;

// 5,000 draws as a record file writes them: issue, date, seven numbers, "+", special.
QByteArray RecordFile()
{
    NumberSource source(2024);
    QByteArray bytes;
    QDate date(2000, 1, 4);
    for (int i = 0; i < kDraws; ++i) {
        const QVector<qint32> drawn = DrawDistinctNumbers(8, 40, source);
        HistoryDraw draw{QString::number(2000001 + i), date.addDays(2 * i), {}, drawn[7]};
        for (int j = 0; j < 7; ++j)
            draw.numbers[std::size_t(j)] = drawn[j];
        std::sort(draw.numbers.begin(), draw.numbers.end());
        bytes += FormatHistoryLine(draw).toUtf8() + "\r\n";
    }
    return bytes;
}

// The full combination of 16 numbers (3, 5, .., 33): 11,440 bets.
QVector<TBet> FullCombinationBets()
{
    const QVector<qint32> numbers{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33};
    QVector<TBet> bets;
    for (SubsetMask set : KSubsets(16, 7)) {
        TBet bet;
        for (int position : MaskToPositions(set))
            bet.append(numbers[position - 1]);
        bets.append(bet);
    }
    return bets;
}

void BM_ImportFiveThousandDraws(benchmark::State &state)
{
    const QByteArray bytes = RecordFile();
    for (auto _ : state) {
        const ImportedDraws imported = ReadHistoryLines(HistoryTextLines(bytes));
        if (imported.draws.size() != kDraws) {
            state.SkipWithError("not every draw was read");
            return;
        }
        benchmark::DoNotOptimize(imported);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ImportFiveThousandDraws)->Unit(benchmark::kMillisecond);

void BM_CheckFullCombinationOverFiveThousandDraws(benchmark::State &state)
{
    const DrawHistory history = ReadHistoryLines(HistoryTextLines(RecordFile())).draws;
    const QVector<TBet> bets = FullCombinationBets();
    const PrizeSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckBetsOverHistory(bets, history, settings));
    state.SetItemsProcessed(state.iterations() * bets.size() * history.size());
}
BENCHMARK(BM_CheckFullCombinationOverFiveThousandDraws)->Unit(benchmark::kMillisecond);

void BM_AnalysePrizesOfFullCombination(benchmark::State &state)
{
    const QVector<TBet> bets = FullCombinationBets();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalysePrizes(bets));
}
BENCHMARK(BM_AnalysePrizesOfFullCombination)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same number of bets spread over all 40 numbers: nearly every row of the tables is
// read, the analysis' slowest case.
void BM_AnalysePrizesOfSpreadBets(benchmark::State &state)
{
    NumberSource source(40);
    QVector<TBet> bets;
    for (int i = 0; i < 11440; ++i)
        bets.append(DrawDistinctNumbers(7, 40, source));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalysePrizes(bets));
}
BENCHMARK(BM_AnalysePrizesOfSpreadBets)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
