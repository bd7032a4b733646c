// The list as the server sends it: checked, then turned into the cache form.
// Whatever is accepted must read back from the cache as the same entries.
#include "FuzzInput.h"
#include "ads/ADListFile.h"
#include "platform/Cp936.h"
#include "platform/PlainText.h"
#include "platform/TextFile.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The text a tooltip shows for `tip`, decided as Qt's tooltip label decides
// it; any picture or link in it makes the result differ from every hint.
QString ShownToolTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() || format.isAnchor())
                return QStringLiteral("\uFFFF<image or link>");
        }
    }
    return document.toRawText();
}

// Every hint shows as the program shows it in its tooltips: as its own text.
void CheckHintsStayText(const quorbel::TADList &entries)
{
    for (const quorbel::TADRec &entry : entries) {
        if (ShownToolTip(quorbel::PlainToolTip(entry.Hint)) != entry.Hint)
            fuzz::failed();
    }
}

// Which lists are taken, checked on lists built from the input whose answer is
// known, whatever the lines between the first and the last hold: a first line
// with a "|" anywhere and a last line "$" make a list that is taken; without
// the "|", or with a last line that only looks like the "$", it is refused.
void CheckWhichListsAreTaken(const QStringList &served)
{
    QString header = served.value(0);
    header.remove(QLatin1Char('|'));
    const QStringList between = served.mid(1);
    const auto taken = [&between](const QString &first, const QString &last) {
        return quorbel::IsValidServedList(QStringList{first} + between + QStringList{last});
    };
    const QString end = QStringLiteral("$");
    const qsizetype middle = header.size() / 2;
    for (const QString &withBar : {header + QLatin1Char('|'), QLatin1Char('|') + header,
                                   header.left(middle) + QLatin1Char('|') + header.mid(middle)}) {
        if (!taken(withBar, end))
            fuzz::failed();
        for (const QString &nearEnd : {QStringLiteral("$ "), QStringLiteral(" $"), QStringLiteral("$$")}) {
            if (taken(withBar, nearEnd))
                fuzz::failed();
        }
    }
    if (taken(header, end))
        fuzz::failed();
}

// Makes any input a list the program takes, so that every input reaches the
// round trip: a header line in front when the first line has no "|", the
// closing "$" when it is missing.
QStringList Taken(QStringList served)
{
    if (served.isEmpty() || !served.first().contains(QLatin1Char('|')))
        served.prepend(QStringLiteral("1|"));
    if (served.last() != QLatin1String("$"))
        served.append(QStringLiteral("$"));
    return served;
}

// What the cache keeps of a text: characters code page 936 has no bytes for
// are stored as the encoder writes them.
QString Stored(const QString &text)
{
    return quorbel::DecodeCp936(quorbel::EncodeCp936(text));
}

bool SameEntry(const quorbel::TADRec &cached, const quorbel::TADRec &served)
{
    return cached.Kind == served.Kind && cached.Caption == Stored(served.Caption) &&
        cached.PicFile == Stored(served.PicFile) && cached.PicURL == Stored(served.PicURL) &&
        cached.Hint == Stored(served.Hint) && cached.Target == Stored(served.Target);
}

// Stores the served list in the cache form, reads the cache back, and
// compares version and entries one by one with the served list's own.
void CheckCacheRoundTrip(const QStringList &served, const QLocale &locale)
{
    const QDateTime now(QDate(2026, 12, 11), QTime(9, 30, 15));
    const QStringList cache = quorbel::ServedListToCache(served, now, locale);
    const QStringList reread = quorbel::SplitTextLines(quorbel::EncodeTextLines(cache));
    const quorbel::TADHeader header = quorbel::ParseADHeader(reread.value(0), locale);
    if (header.Version != Stored(quorbel::ServedListVersion(served)))
        fuzz::failed();
    const quorbel::TADList fromCache = quorbel::ParseADEntries(reread);
    const quorbel::TADList fromServed = quorbel::ParseADEntries(served.mid(0, served.size() - 1));
    if (fromCache.size() != fromServed.size())
        fuzz::failed();
    for (qsizetype i = 0; i < fromCache.size(); ++i) {
        if (!SameEntry(fromCache[i], fromServed[i]))
            fuzz::failed();
    }
    CheckHintsStayText(fromServed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale locale = fuzz::localeFor(data[0]);
    const QStringList served = quorbel::SplitTextLines(fuzz::bytes(data + 1, size - 1));
    CheckWhichListsAreTaken(served);
    CheckCacheRoundTrip(Taken(served), locale);
    return 0;
}
