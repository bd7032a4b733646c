/*
 * Merges imported draws into a history without duplicates and keeps the history in draw order.
 * DrawKey gives each draw a key. MergeDraws looks up each imported draw by that key, appends new
 * draws, fills gaps in matching ones and reports conflicts. It then calls SortDraws, which
 * reorders only when every draw has an issue, or failing that, when every draw has a date.
 */
#include "wheel/history/HistoryMerge.h"

#include "wheel/history/HistoryLine.h"

#include <QHash>

#include <algorithm>

namespace quorbel {

namespace {

// An issue number as a number: shorter digit strings (leading zeros aside) are smaller.
bool IssueBefore(const QString &a, const QString &b)
{
    auto significant = [](const QString &s) {
        qsizetype i = 0;
        // At least one character is kept, so "000" compares as "0". "0099" sorts before "100"
        // because "99" is shorter.
        while (i + 1 < s.size() && s[i] == u'0')
            ++i;
        return QStringView(s).mid(i);
    };
    const QStringView x = significant(a);
    const QStringView y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

} // namespace

QString DrawKey(const HistoryDraw &draw)
{
    // The "#" keeps issue keys apart from the formatted lines used as keys below.
    if (!draw.issue.isEmpty())
        return QStringLiteral("#") + draw.issue;
    HistoryDraw numbersOnly = draw;
    numbersOnly.special = 0; // a record with the special number and one without are one draw
    return FormatHistoryLine(numbersOnly);
}

MergeReport MergeDraws(DrawHistory &history, const DrawHistory &imported)
{
    MergeReport report;
    QHash<QString, qsizetype> known;
    known.reserve(history.size() + imported.size());
    // Keys map to positions, which stay valid only until the sort at the end; that is why sorting
    // waits until every import is placed.
    for (qsizetype i = 0; i < history.size(); ++i)
        known.insert(DrawKey(history[i]), i);
    for (const HistoryDraw &draw : imported) {
        const QString key = DrawKey(draw);
        const auto found = known.constFind(key);
        if (found == known.cend()) {
            // New draws are entered in the map too, so a draw given twice in the import is added
            // once.
            known.insert(key, history.size());
            history.append(draw);
            ++report.added;
            continue;
        }
        HistoryDraw &kept = history[*found];
        // A special number of 0 on either side agrees with any other, so a record with the special
        // number and one without count as the same draw.
        const bool sameDraw = kept.numbers == draw.numbers
                              && (kept.special == draw.special || kept.special == 0 || draw.special == 0);
        if (!sameDraw) {
            report.conflicts << QStringLiteral("%1 与已有的 %2 不同，保留已有的")
                                    .arg(FormatHistoryLine(draw), FormatHistoryLine(kept));
            continue;
        }
        // The record that knows more fills in what the other left out.
        if (kept.special == 0)
            kept.special = draw.special;
        // The issue is not filled in, because matching keys mean both records have the same issue
        // or neither has one.
        if (!kept.date.isValid())
            kept.date = draw.date;
        ++report.duplicates;
    }
    SortDraws(history);
    return report;
}

void SortDraws(DrawHistory &history)
{
    const bool allIssues = std::all_of(history.cbegin(), history.cend(),
                                       [](const HistoryDraw &d) { return !d.issue.isEmpty(); });
    // Issue order comes first. If one draw lacks an issue, dates are tried; if one also lacks a
    // date, the order is left as it is.
    if (allIssues) {
        std::stable_sort(history.begin(), history.end(),
                         [](const HistoryDraw &a, const HistoryDraw &b) { return IssueBefore(a.issue, b.issue); });
        return;
    }
    const bool allDates = std::all_of(history.cbegin(), history.cend(),
                                      [](const HistoryDraw &d) { return d.date.isValid(); });
    if (allDates)
        std::stable_sort(history.begin(), history.end(),
                         [](const HistoryDraw &a, const HistoryDraw &b) { return a.date < b.date; });
}

} // namespace quorbel
