// A record of past draws comes from anywhere the player found it and may hold anything.
#include "FuzzInput.h"
#include "wheel/history/HistoryImport.h"
#include "wheel/history/HistoryLine.h"
#include "wheel/history/HistoryMerge.h"
#include "wheel/history/NumberStats.h"

#include <QSet>

namespace {

// Seven ascending numbers from 1 to 40 and a special number outside them, or none.
bool WellFormed(const quorbel::HistoryDraw &draw)
{
    for (std::size_t i = 0; i < draw.numbers.size(); ++i) {
        if (draw.numbers[i] < 1 || draw.numbers[i] > 40 || (i > 0 && draw.numbers[i] <= draw.numbers[i - 1]))
            return false;
        if (draw.numbers[i] == draw.special)
            return false;
    }
    return draw.special >= 0 && draw.special <= 40;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = quorbel::HistoryTextLines(fuzz::bytes(data, size));
    const quorbel::ImportedDraws imported = quorbel::ReadHistoryLines(lines);

    // Every line is a draw, a rejected line or blank; rejected lines named in order.
    int blank = 0;
    for (const QString &line : lines)
        blank += line.trimmed().isEmpty();
    if (imported.draws.size() + imported.rejected.size() + blank != lines.size())
        fuzz::failed();
    int previous = 0;
    for (const quorbel::RejectedHistoryLine &rejected : imported.rejected) {
        if (rejected.lineNumber <= previous || rejected.lineNumber > lines.size() || rejected.reason.isEmpty())
            fuzz::failed();
        previous = rejected.lineNumber;
    }

    // Each draw is well formed and reads back from the line written for it.
    for (const quorbel::HistoryDraw &draw : imported.draws) {
        QString reason;
        const std::optional<quorbel::HistoryDraw> again = quorbel::ParseHistoryLine(quorbel::FormatHistoryLine(draw), reason);
        if (!WellFormed(draw) || !again || !(*again == draw))
            fuzz::failed();
    }

    // Merged, every draw is there once; merging the same again adds nothing.
    quorbel::DrawHistory history;
    const quorbel::MergeReport first = quorbel::MergeDraws(history, imported.draws);
    QSet<QString> keys;
    for (const quorbel::HistoryDraw &draw : history)
        keys.insert(quorbel::DrawKey(draw));
    if (keys.size() != history.size() || first.added != history.size()
        || first.added + first.duplicates + first.conflicts.size() != imported.draws.size())
        fuzz::failed();
    if (quorbel::MergeDraws(history, imported.draws).added != 0)
        fuzz::failed();

    // The statistics count seven basic numbers a draw.
    const quorbel::NumberStats stats = quorbel::CountNumberStats(history);
    int drawn = 0;
    for (const quorbel::NumberStat &stat : stats.numbers)
        drawn += stat.basicCount;
    if (drawn != 7 * history.size())
        fuzz::failed();
    return 0;
}
