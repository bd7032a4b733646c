// A bet file and a pasted draw come from the player and may hold anything.
#include "FuzzInput.h"
#include "platform/AppError.h"
#include "platform/TextFile.h"
#include "wheel/DrawCheck.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

bool Blank(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// Every line is a bet, a rejected line or blank: the counts add up, and each
// rejected line number names a line that is not blank, once, in order.
void CheckEveryLineAccountedFor(const QStringList &lines, const quorbel::BetLines &bets)
{
    const auto blank = std::count_if(lines.begin(), lines.end(), Blank);
    if (bets.Bets.size() + bets.Rejected.size() + blank != lines.size())
        fuzz::failed();
    int previous = 0;
    for (const quorbel::RejectedBetLine &rejected : bets.Rejected) {
        if (rejected.LineNumber <= previous || rejected.LineNumber > lines.size() ||
            Blank(lines[rejected.LineNumber - 1]))
            fuzz::failed();
        previous = rejected.LineNumber;
    }
}

// Each bet's matches found again as the numbers it shares with the draw, and
// the table of counts rebuilt from them.
void CheckMatches(const QVector<quorbel::TBet> &bets, const quorbel::DrawnNumbers &draw,
                  const quorbel::DrawCheckResult &result)
{
    if (result.Bets.size() != bets.size())
        fuzz::failed();
    const std::set<qint32> drawn(draw.Basic.begin(), draw.Basic.end());
    decltype(result.Counts) counts{};
    for (qsizetype i = 0; i < bets.size(); ++i) {
        const quorbel::BetCheck &check = result.Bets[i];
        if (check.Bet != bets[i])
            fuzz::failed();
        const std::set<qint32> numbers(bets[i].begin(), bets[i].end());
        std::vector<qint32> shared;
        std::set_intersection(numbers.begin(), numbers.end(), drawn.begin(), drawn.end(), std::back_inserter(shared));
        const bool special = draw.Special > 0 && numbers.count(draw.Special) > 0;
        if (check.BasicMatches != int(shared.size()) || check.SpecialMatched != special)
            fuzz::failed();
        ++counts[shared.size()][special ? 1 : 0];
    }
    if (counts != result.Counts)
        fuzz::failed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QStringList lines = quorbel::SplitTextLines(input);
    const quorbel::BetLines bets = quorbel::ReadBetLines(lines);
    for (const quorbel::TBet &bet : bets.Bets) {
        // Seven distinct numbers from 1 to 40, ascending.
        if (bet.size() != quorbel::DrawBasicCount || bet.first() < 1 || bet.last() > 40)
            fuzz::failed();
        for (int i = 1; i < bet.size(); ++i)
            if (bet[i - 1] >= bet[i])
                fuzz::failed();
    }
    CheckEveryLineAccountedFor(lines, bets);
    quorbel::DrawnNumbers draw;
    try {
        draw = quorbel::ParseDrawnNumbers(QString::fromUtf8(input.left(256)));
    } catch (const quorbel::AppError &) {
        return 0;
    }
    const QSet<qint32> basic(draw.Basic.begin(), draw.Basic.end());
    if (basic.size() != quorbel::DrawBasicCount || basic.contains(draw.Special) || draw.Special < 0 || draw.Special > 40)
        fuzz::failed();
    const quorbel::DrawCheckResult result = quorbel::CheckBets(bets.Bets, draw);
    CheckMatches(bets.Bets, draw, result);
    (void)quorbel::FormatCheckReport(result, bets.Rejected);
    return 0;
}
