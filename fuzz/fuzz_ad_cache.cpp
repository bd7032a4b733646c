// The cached advertisement list ("Sup/Ad.his") is a file anyone can edit.
// Whatever entries it gives must be written back and read again unchanged.
#include "FuzzInput.h"
#include "ads/ADListFile.h"
#include "platform/TextFile.h"

namespace {

// The cache lines of `entries`, written the way the list lays an entry out:
// "*", kind, caption (or "file|address" for a picture), hint, target.
QStringList Written(const quorbel::TADList &entries)
{
    QStringList lines{QStringLiteral("17|7|")};
    for (const quorbel::TADRec &entry : entries) {
        lines << QStringLiteral("*") << QString::number(entry.Kind);
        if (entry.Kind == 2)
            lines << (entry.PicFile.isEmpty() && entry.PicURL.isEmpty() ? QString() : entry.PicFile + QLatin1Char('|') + entry.PicURL);
        else
            lines << entry.Caption;
        lines << entry.Hint << entry.Target;
    }
    return lines;
}

bool SameEntries(const quorbel::TADList &a, const quorbel::TADList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].Kind != b[i].Kind || a[i].Caption != b[i].Caption || a[i].PicFile != b[i].PicFile ||
            a[i].PicURL != b[i].PicURL || a[i].Hint != b[i].Hint || a[i].Target != b[i].Target)
            return false;
    }
    return true;
}

// Which lines open an entry, checked by changing the lines and watching the
// entries: a "*" in place of the header opens none, a "*" line added at the
// end opens one more, empty, entry after the same ones, and a line that only
// looks like a "*" opens none.
void CheckWhichLinesOpenEntries(const QStringList &lines, const quorbel::TADList &entries)
{
    if (lines.isEmpty())
        return;
    const QString mark = QStringLiteral("*");
    if (!SameEntries(quorbel::ParseADEntries(QStringList{mark} + lines.mid(1)), entries))
        fuzz::failed();
    quorbel::TADList opened = entries;
    opened.append(quorbel::TADRec());
    if (!SameEntries(quorbel::ParseADEntries(lines + QStringList{mark}), opened))
        fuzz::failed();
    for (const QString &nearMark : {QStringLiteral("* "), QStringLiteral(" *"), QStringLiteral("**")}) {
        if (quorbel::ParseADEntries(lines + QStringList{nearMark}).size() != entries.size())
            fuzz::failed();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale locale = fuzz::localeFor(data[0]);
    const QStringList lines = quorbel::SplitTextLines(fuzz::bytes(data + 1, size - 1));
    // The header is read for crashes only.
    (void)quorbel::ParseADHeader(lines.value(0), locale);
    const quorbel::TADList entries = quorbel::ParseADEntries(lines);
    CheckWhichLinesOpenEntries(lines, entries);
    if (!SameEntries(quorbel::ParseADEntries(Written(entries)), entries))
        fuzz::failed();
    return 0;
}
