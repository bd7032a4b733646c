// Speed of checking bets against a draw and of the win analysis (goals: 11,440 bets well
// under 50 ms; the analysis of 选16中7保6 well under 100 ms).
#include "platform/TextFile.h"
#include "wheel/DrawCheck.h"
#include "wheel/SortivoGS.h"
#include "wheel/WinAnalysis.h"
#include "wheel/design/Combinatorics.h"

#include <benchmark/benchmark.h>

using namespace quorbel;

namespace {

// The full combination of 16 numbers (3, 5, .., 33): 11,440 bets as the list shows them.
QStringList FullCombinationLines()
{
    const QVector<qint32> numbers{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33};
    QStringList lines;
    for (SubsetMask set : KSubsets(16, 7)) {
        TBet bet;
        for (int position : MaskToPositions(set))
            bet.append(numbers[position - 1]);
        lines << FormatBetLine(bet);
    }
    return lines;
}

// C(16,7): a reader that rejected lines would time a smaller or empty check.
constexpr int FullCombinationBets = 11440;

bool ReadEveryBet(benchmark::State &state, const BetLines &bets)
{
    if (bets.Bets.size() == FullCombinationBets && bets.Rejected.isEmpty())
        return true;
    state.SkipWithError(QStringLiteral("%1 of %2 bets read, %3 lines rejected")
                            .arg(bets.Bets.size())
                            .arg(FullCombinationBets)
                            .arg(bets.Rejected.size())
                            .toUtf8()
                            .constData());
    return false;
}

const DrawnNumbers &Draw()
{
    static const DrawnNumbers draw = ParseDrawnNumbers(QStringLiteral("03 07 12 18 25 30 33 + 09"));
    return draw;
}

void BM_CheckFullCombinationOf16(benchmark::State &state)
{
    const BetLines read = ReadBetLines(FullCombinationLines());
    if (!ReadEveryBet(state, read))
        return;
    const QVector<TBet> &bets = read.Bets;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckBets(bets, Draw()));
    state.SetItemsProcessed(state.iterations() * bets.size());
}
BENCHMARK(BM_CheckFullCombinationOf16)->Unit(benchmark::kMillisecond);

// What the dialog does on 对奖: read the list's lines, check them, write the report text.
void BM_CheckFullCombinationOf16WithReport(benchmark::State &state)
{
    const QStringList lines = FullCombinationLines();
    if (!ReadEveryBet(state, ReadBetLines(lines)))
        return;
    for (auto _ : state) {
        const BetLines bets = ReadBetLines(lines);
        benchmark::DoNotOptimize(FormatCheckReport(CheckBets(bets.Bets, Draw()), bets.Rejected));
    }
}
BENCHMARK(BM_CheckFullCombinationOf16WithReport)->Unit(benchmark::kMillisecond);

// What the analysis dialog does for the largest shipped formula, text included.
void BM_AnalyseWinsSixteenSixOfSeven(benchmark::State &state)
{
    TGSList formulas;
    LoadGSFromBytes(ReadFileBytes(QStringLiteral(QUORBEL_GS_FILE)), formulas);
    const int index = FindGS(formulas, QStringLiteral("选16中7保6"));
    if (index < 0) {
        state.SkipWithError("no 选16中7保6 in the shipped file");
        return;
    }
    for (auto _ : state) {
        const WinAnalysis analysis = AnalyseWins(formulas[index]);
        benchmark::DoNotOptimize(FormatFullDraws(analysis) + FormatPartialDraws(analysis));
    }
}
BENCHMARK(BM_AnalyseWinsSixteenSixOfSeven)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
