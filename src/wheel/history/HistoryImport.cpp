/*
 * Turns a record file into draws. The bytes are decoded and split into lines, and each non-blank
 * line is parsed by ParseHistoryLine. Lines that fail are kept with their line number so
 * FormatRejectedHistoryLines can list them for the player.
 */
#include "wheel/history/HistoryImport.h"

#include "platform/AppError.h"
#include "platform/Cp936.h"
#include "platform/SmallFile.h"
#include "wheel/history/HistoryLine.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace quorbel {

QStringList HistoryTextLines(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    QString text;
    // With a byte-order mark, the text is taken as UTF-8 without checking it.
    if (bytes.startsWith(bom)) {
        text = QString::fromUtf8(bytes.mid(bom.size()));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // Any invalid UTF-8 sequence switches the whole file to code page 936.
        if (utf8.hasError())
            text = DecodeCp936(bytes);
    }
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines << text.mid(start, i - start);
        // CR LF ends one line, not two, while a lone CR or LF ends one each; "a\r\n\r\nb" gives
        // "a", "" and "b".
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without an end is kept, and a trailing end adds no empty line.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

ImportedDraws ReadHistoryLines(const QStringList &lines)
{
    ImportedDraws result;
    result.draws.reserve(lines.size());
    // Blank lines are skipped but still counted, so i + 1 matches the file's line numbers.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QString reason;
        if (std::optional<HistoryDraw> draw = ParseHistoryLine(lines[i], reason))
            result.draws.append(*draw);
        else
            result.rejected.append({i + 1, reason});
    }
    return result;
}

ImportedDraws LoadHistoryFile(const QString &path)
{
    const QString tooBig = QStringLiteral("文件“%1”大于 16 MB，不是开奖记录").arg(QFileInfo(path).fileName());
    return ReadHistoryLines(HistoryTextLines(ReadSmallFile(path, kMaxHistoryFileBytes, tooBig)));
}

QString FormatRejectedHistoryLines(const QVector<RejectedHistoryLine> &rejected)
{
    QString text;
    for (const RejectedHistoryLine &line : rejected)
        text += QStringLiteral("第 %1 行：%2，已跳过\n").arg(line.lineNumber).arg(line.reason);
    return text;
}

} // namespace quorbel
