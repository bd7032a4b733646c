#include "wheel/history/PrizeAnalysis.h"

#include "wheel/design/Combinatorics.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace quorbel {

namespace {

constexpr int kBalls = 40;

struct Binomials
{
    std::int64_t c[kBalls + 1][8]{};
    Binomials()
    {
        for (int n = 0; n <= kBalls; ++n) {
            c[n][0] = 1;
            for (int k = 1; k < 8 && k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};

const Binomials &Choose()
{
    static const Binomials binomials;
    return binomials;
}

// The tables of a bet list. For a set S of k numbers (k = 4, 5, 6), the union of the
// numbers the bets holding S have besides S. A table keeps its sets in rows: the row of
// a set T of k - 1 numbers holds T + {x} for every x above T's largest, so a draw's
// sets that end in its seventh number lie side by side for consecutive sevenths.
class RestTables
{
public:
    explicit RestTables(const QVector<TBet> &bets)
    {
        for (int k = 3; k <= 5; ++k)
            m_rowBase[std::size_t(k)] = RowBases(k);
        for (int k = 4; k <= 6; ++k) {
            m_rests[std::size_t(k)].assign(std::size_t(Choose().c[kBalls][k]), 0);
            m_rowUsed[std::size_t(k)].assign(std::size_t(Choose().c[kBalls][k - 1]), 0);
        }
        for (const TBet &bet : bets)
            add(bet);
    }

    // Where the row of a (k-1)-set with colex rank `rank` and largest number `largest`
    // would hold x: rowStart + x.
    std::int32_t rowStart(int k, std::int32_t rank, int largest) const
    {
        return m_rowBase[std::size_t(k)][std::size_t(rank)] - largest - 1;
    }

    const std::uint64_t *rests(int k) const { return m_rests[std::size_t(k)].data(); }

    // Whether the row of the (k-1)-set with colex rank `rank` holds any rest: most do not
    // when the bets keep to a few numbers, and their rows need no reading.
    bool rowUsed(int k, std::int32_t rank) const { return m_rowUsed[std::size_t(k)][std::size_t(rank)] != 0; }

private:
    // For each set of k numbers in colex order, the first index of its row in the table
    // of k + 1 numbers; its row has one place for each number above its largest.
    static std::vector<std::int32_t> RowBases(int k)
    {
        const Binomials &b = Choose();
        std::vector<std::int32_t> bases(std::size_t(b.c[kBalls][k]));
        std::int64_t before = 0; // places in the rows of all sets with a smaller largest number
        for (int largest = k; largest <= kBalls; ++largest) {
            const std::int64_t first = b.c[largest - 1][k];
            const std::int64_t sets = b.c[largest - 1][k - 1];
            for (std::int64_t i = 0; i < sets; ++i)
                bases[std::size_t(first + i)] = std::int32_t(before + i * (kBalls - largest));
            before += sets * (kBalls - largest);
        }
        return bases;
    }

    void add(const TBet &bet)
    {
        std::array<int, 7> numbers{};
        std::uint64_t betMask = 0;
        for (int i = 0; i < 7; ++i) {
            numbers[std::size_t(i)] = bet[i];
            betMask |= std::uint64_t(1) << bet[i];
        }
        std::sort(numbers.begin(), numbers.end());
        const Binomials &b = Choose();
        for (unsigned pick = 1; pick < 128; ++pick) {
            const int k = PopCount(pick);
            if (k < 4 || k > 6)
                continue;
            // The set's numbers ascending: the first k - 1 give the row, the last the place.
            std::int64_t rank = 0;
            std::uint64_t setMask = 0;
            int seen = 0;
            int previous = 0;
            int last = 0;
            for (int i = 0; i < 7; ++i) {
                if (!(pick >> i & 1u))
                    continue;
                const int x = numbers[std::size_t(i)];
                setMask |= std::uint64_t(1) << x;
                if (++seen < k) {
                    rank += b.c[x - 1][seen];
                    previous = x;
                } else {
                    last = x;
                }
            }
            const std::int32_t index = rowStart(k - 1, std::int32_t(rank), previous) + last;
            m_rests[std::size_t(k)][std::size_t(index)] |= betMask & ~setMask;
            m_rowUsed[std::size_t(k)][std::size_t(rank)] = 1;
        }
    }

    std::array<std::vector<std::int32_t>, 6> m_rowBase;  // k = 3, 4, 5
    std::array<std::vector<std::uint64_t>, 7> m_rests;   // k = 4, 5, 6
    std::array<std::vector<std::uint8_t>, 7> m_rowUsed;  // k = 4, 5, 6, by the rank of the row's set
};

// The first numbers of a draw: their subsets of 3, 4 and 5 numbers by where their rows
// start, and the unions of rests over their own subsets of 4, 5 and 6 numbers.
struct Prefix
{
    int size = 0;
    int largest = 0;
    // Colex ranks of the subsets of 0 to 5 numbers, and of 3 to 5 numbers the row starts.
    std::array<int, 6> count{1, 0, 0, 0, 0, 0};
    std::array<std::array<std::int32_t, 20>, 6> rank{};
    std::array<std::array<std::int32_t, 20>, 6> rowStart{};
    std::uint64_t rests4 = 0;
    std::uint64_t rests5 = 0;
    std::uint64_t rests6 = 0;
};

class PrizeWalker
{
public:
    PrizeWalker(const RestTables &tables, PrizeAnalysis &result)
        : m_tables(tables), m_result(result)
    {
    }

    void walk()
    {
        descend(Prefix{});
        m_result.bestTier = m_best;
        m_result.noPrize = m_none;
    }

private:
    Prefix extend(const Prefix &p, int a) const
    {
        const Binomials &b = Choose();
        Prefix q = p;
        q.size = p.size + 1;
        q.largest = a;
        // The new subsets of 4, 5 and 6 numbers end in a.
        for (int j = 0; j < p.count[3]; ++j)
            q.rests4 |= m_tables.rests(4)[p.rowStart[3][std::size_t(j)] + a];
        for (int j = 0; j < p.count[4]; ++j)
            q.rests5 |= m_tables.rests(5)[p.rowStart[4][std::size_t(j)] + a];
        for (int j = 0; j < p.count[5]; ++j)
            q.rests6 |= m_tables.rests(6)[p.rowStart[5][std::size_t(j)] + a];
        for (int s = 5; s >= 1; --s) {
            for (int j = 0; j < p.count[std::size_t(s - 1)]; ++j) {
                const std::int32_t r = p.rank[std::size_t(s - 1)][std::size_t(j)] + std::int32_t(b.c[a - 1][s]);
                const int at = q.count[std::size_t(s)]++;
                q.rank[std::size_t(s)][std::size_t(at)] = r;
                if (s >= 3)
                    q.rowStart[std::size_t(s)][std::size_t(at)] = m_tables.rowStart(s, r, a);
            }
        }
        return q;
    }

    void descend(const Prefix &p)
    {
        if (p.size == 6) {
            leaves(p);
            return;
        }
        const int last = kBalls - (6 - p.size);
        for (int a = p.largest + 1; a <= last; ++a)
            descend(extend(p, a));
    }

    // The seventh number x, for every x above the six: the rests of the sets that end
    // in x, row by row, then the best tier for each of the 33 special numbers.
    void leaves(const Prefix &p)
    {
        const int first = p.largest + 1;
        const int n = kBalls + 1 - first;
        std::array<std::uint64_t, kBalls> six{}, five{}, four{};
        const std::uint64_t *r6 = m_tables.rests(6) + first;
        const std::uint64_t *r5 = m_tables.rests(5) + first;
        const std::uint64_t *r4 = m_tables.rests(4) + first;
        bool any = (p.rests4 | p.rests5 | p.rests6) != 0;
        for (int j = 0; j < 6; ++j) {
            if (!m_tables.rowUsed(6, p.rank[5][std::size_t(j)]))
                continue;
            any = true;
            const std::uint64_t *row = r6 + p.rowStart[5][std::size_t(j)];
            for (int i = 0; i < n; ++i)
                six[std::size_t(i)] |= row[i];
        }
        for (int j = 0; j < 15; ++j) {
            if (!m_tables.rowUsed(5, p.rank[4][std::size_t(j)]))
                continue;
            any = true;
            const std::uint64_t *row = r5 + p.rowStart[4][std::size_t(j)];
            for (int i = 0; i < n; ++i)
                five[std::size_t(i)] |= row[i];
        }
        for (int j = 0; j < 20; ++j) {
            if (!m_tables.rowUsed(4, p.rank[3][std::size_t(j)]))
                continue;
            any = true;
            const std::uint64_t *row = r4 + p.rowStart[3][std::size_t(j)];
            for (int i = 0; i < n; ++i)
                four[std::size_t(i)] |= row[i];
        }
        if (!any) { // no bet holds four of these draws' numbers
            m_none += kSpecialChoices * n;
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int x = first + i;
            if (p.rests6 >> x & 1u) { // a bet is the draw itself
                m_best[0] += kSpecialChoices;
                continue;
            }
            // Without a bet of all seven, every rest lies outside the draw; the first
            // level with any rest is the best bet's match, and a special number among
            // the rests lifts it to the tier with the special number.
            if (const std::uint64_t rests = p.rests6 | six[std::size_t(i)]) {
                count(1, rests);
            } else if (const std::uint64_t rests = p.rests5 | five[std::size_t(i)]) {
                count(3, rests);
            } else if (const std::uint64_t rests = p.rests4 | four[std::size_t(i)]) {
                count(5, rests);
            } else {
                m_none += kSpecialChoices;
            }
        }
    }

    void count(int withSpecial, std::uint64_t rests)
    {
        const int hits = PopCount64(rests);
        m_best[std::size_t(withSpecial)] += hits;
        m_best[std::size_t(withSpecial + 1)] += kSpecialChoices - hits;
    }

    const RestTables &m_tables;
    PrizeAnalysis &m_result;
    PerTier<std::int64_t> m_best{};
    std::int64_t m_none = 0;
};

QString Percent(double share)
{
    return QString::number(100.0 * share, 'f', share < 0.0001 ? 6 : 4) + QLatin1Char('%');
}

QString OneIn(std::int64_t outcomes)
{
    if (outcomes == 0)
        return QStringLiteral("-");
    const double oneIn = double(kAllOutcomes) / double(outcomes);
    return QStringLiteral("1/%1").arg(oneIn, 0, 'f', oneIn < 100 ? 1 : 0);
}

} // namespace

PerTier<std::int64_t> OneBetTierOutcomes()
{
    const Binomials &b = Choose();
    const std::int64_t seven = b.c[7][7] * b.c[33][0];
    const std::int64_t six = b.c[7][6] * b.c[33][1];
    const std::int64_t five = b.c[7][5] * b.c[33][2];
    const std::int64_t four = b.c[7][4] * b.c[33][3];
    // The special number is one of the bet's numbers not drawn (7 - m of them) or not.
    return {seven * 33, six * 1, six * 32, five * 2, five * 31, four * 3, four * 30};
}

PrizeAnalysis AnalysePrizes(const QVector<TBet> &bets)
{
    PrizeAnalysis result;
    result.bets = int(bets.size());
    const PerTier<std::int64_t> one = OneBetTierOutcomes();
    for (int i = 0; i < kPrizeTierCount; ++i)
        result.wins[std::size_t(i)] = one[std::size_t(i)] * result.bets;
    if (bets.isEmpty()) {
        result.noPrize = kAllOutcomes;
        return result;
    }
    const RestTables tables(bets);
    PrizeWalker walker(tables, result);
    walker.walk();
    return result;
}

QString FormatPrizeAnalysis(const PrizeAnalysis &analysis, const PrizeSettings &settings)
{
    const double all = double(kAllOutcomes);
    QString text = QStringLiteral("%1 注，每期投注 %2 元。\n").arg(analysis.bets).arg(analysis.bets * kBetCost);
    text += QStringLiteral("按全部开奖结果逐一计算：C(40,7) = 18643560 组基本号，\n"
                           "各配余下 33 个球中的一个特别号，共 615237480 种，机会均等。\n\n");
    text += QStringLiteral("至少中一个奖：%1（%2）\n\n").arg(Percent(analysis.withPrize() / all), OneIn(analysis.withPrize()));
    text += QStringLiteral("最好的奖级        开奖结果数          机会            约\n");
    std::int64_t atLeast = 0;
    for (int i = 0; i < kPrizeTierCount; ++i) {
        const std::int64_t n = analysis.bestTier[std::size_t(i)];
        atLeast += n;
        text += QStringLiteral("%1%2  %3  %4\n")
                    .arg(TierLabel(TierAt(i)))
                    .arg(n, 14)
                    .arg(Percent(n / all), 12)
                    .arg(OneIn(n), 12);
    }
    text += QStringLiteral("未中奖      %1  %2\n\n").arg(analysis.noPrize, 14).arg(Percent(analysis.noPrize / all), 12);

    text += QStringLiteral("每期平均中奖注数与奖金：\n奖级                  中奖注数        单注奖金          奖金\n");
    double expected = 0;
    double unknownWins = 0;
    for (int i = 0; i < kPrizeTierCount; ++i) {
        const double wins = analysis.wins[std::size_t(i)] / all;
        const std::optional<qint64> &amount = settings.amount(TierAt(i));
        QString prize = QStringLiteral("未计");
        if (amount) {
            expected += wins * double(*amount);
            prize = QStringLiteral("%1 元").arg(wins * double(*amount), 0, 'f', 4);
        } else {
            unknownWins += wins;
        }
        text += QStringLiteral("%1%2  %3  %4\n")
                    .arg(TierLabel(TierAt(i)))
                    .arg(wins, 14, 'g', 4)
                    .arg(amount ? QStringLiteral("%1 元").arg(*amount) : QStringLiteral("未定"), 14)
                    .arg(prize, 12);
    }
    const double cost = double(analysis.bets * kBetCost);
    text += QStringLiteral("\n已知奖级的平均奖金：每期 %1 元，投注 %2 元，平均盈亏 %3 元，返还 %4\n")
                .arg(expected, 0, 'f', 4)
                .arg(cost, 0, 'f', 0)
                .arg(expected - cost, 0, 'f', 4)
                .arg(cost > 0 ? Percent(expected / cost) : QStringLiteral("-"));
    if (unknownWins > 0)
        text += QStringLiteral("奖金未定的奖级（每期平均 %1 注）未计入。\n").arg(unknownWins, 0, 'f', 6);
    return text;
}

} // namespace quorbel
