/*
 * Reads and writes one line of a draw record. ParseHistoryLine first turns the record's
 * punctuation into blanks and full-width digits into ASCII, then cuts out a written date. It then
 * walks the tokens from SplitNumberText: long digit runs before the first draw number become the
 * issue and an eight-digit date, and the draw numbers and special marks are rebuilt into plain
 * text for ParseDrawnNumbers. FormatHistoryLine writes a draw in the form this parser reads back.
 */
#include "wheel/history/HistoryLine.h"

#include "platform/AppError.h"
#include "wheel/DrawCheck.h"
#include "wheel/NumberText.h"
#include "wheel/Selection.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorbel {

namespace {

// A record's own punctuation, beyond the separators of a typed draw.
QString WithPlainSeparators(QString line)
{
    for (QChar &c : line) {
        switch (c.unicode()) {
        case u';':
        case u'；':
        case u'|':
        case u'"':
        case u'\'':
        case u'“':
        case u'”':
        case u'(':
        case u')':
        case u'（':
        case u'）':
        case u'[':
        case u']':
            c = u' ';
            break;
        default:
            // Full-width ０–９ become ASCII digits so the digit checks below and the draw reader
            // accept them.
            if (c >= u'０' && c <= u'９')
                c = QChar(u'0' + (c.unicode() - u'０'));
        }
    }
    return line;
}

bool HasDigit(QStringView word)
{
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return false;
}

// Takes the date out of the line; false with `reason` for a date that does not exist.
bool TakeDate(QString &line, QDate &date, QString &reason)
{
    // The lookarounds keep a date from being cut out of a longer digit run such as an issue
    // number. Both "2024年1月2日" and "2024/1/2" match.
    static const QRegularExpression pattern(QStringLiteral(
        "(?<!\\d)(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?(?!\\d)"));
    const QRegularExpressionMatch match = pattern.match(line);
    // A line without a written date is not an error.
    if (!match.hasMatch())
        return true;
    date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) {
        reason = QStringLiteral("日期“%1”不存在").arg(match.captured(0).trimmed());
        return false;
    }
    // The date is replaced by a blank so its digits are not read as draw numbers.
    line.replace(match.capturedStart(), match.capturedLength(), QLatin1Char(' '));
    return true;
}

// "第2024001期", "2024001期" -> "2024001"; other words as they are.
QStringView IssueDigits(QStringView word)
{
    // Only one leading 第 and one trailing 期 are stripped.
    if (word.startsWith(u'第'))
        word = word.mid(1);
    if (word.endsWith(u'期'))
        word.chop(1);
    return word;
}

bool AllDigits(QStringView word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<HistoryDraw> ParseHistoryLine(const QString &text, QString &reason)
{
    HistoryDraw draw;
    QString line = WithPlainSeparators(text);
    if (!TakeDate(line, draw.date, reason))
        return std::nullopt;

    // The draw's own numbers and marks, rewritten for the draw reader.
    QStringList drawWords;
    bool numbersStarted = false;
    for (const NumberToken &token : SplitNumberText(line)) {
        const QStringView issue = IssueDigits(token.Text);
        const bool longNumber = AllDigits(issue) && issue.size() >= 3;
        // The first long run becomes the issue. A second one becomes the date only if no date was
        // written and it has eight digits that read as yyyyMMdd, so "2024001 20240102 03 …" gives
        // issue 2024001 and date 2024-01-02. Any other long run falls through to the switch and is
        // taken by its token kind.
        if (longNumber && !numbersStarted) {
            if (draw.issue.isEmpty()) {
                draw.issue = issue.toString();
                continue;
            }
            const QDate date = QDate::fromString(issue.toString(), QStringLiteral("yyyyMMdd"));
            if (!draw.date.isValid() && issue.size() == 8 && date.isValid()) {
                draw.date = date;
                continue;
            }
        }
        switch (token.Kind) {
        case NumberTokenKind::Number:
            numbersStarted = true;
            drawWords << token.Text.toString();
            break;
        case NumberTokenKind::Special:
            numbersStarted = true;
            // Every form of special marker becomes "+", the one form handed to the draw reader
            // here.
            drawWords << QStringLiteral("+");
            break;
        case NumberTokenKind::Label:
            break;
        case NumberTokenKind::Other:
            // A word containing digits that is not a number rejects the whole line instead of
            // being passed over.
            if (HasDigit(token.Text)) {
                reason = QStringLiteral("“%1”不是号码").arg(token.Text);
                return std::nullopt;
            }
            break; // a word: "星期二", "开奖"
        }
    }
    if (drawWords.isEmpty()) {
        reason = QStringLiteral("没有开奖号码");
        return std::nullopt;
    }
    try {
        // Count, range and duplicate errors arrive from ParseDrawnNumbers as AppError, and its
        // message becomes the reason.
        const DrawnNumbers numbers = ParseDrawnNumbers(drawWords.join(QLatin1Char(' ')));
        for (int i = 0; i < 7; ++i)
            draw.numbers[std::size_t(i)] = numbers.Basic[i];
        draw.special = numbers.Special;
    } catch (const AppError &error) {
        reason = error.message();
        return std::nullopt;
    }
    return draw;
}

QString FormatHistoryLine(const HistoryDraw &draw)
{
    QStringList words;
    if (!draw.issue.isEmpty())
        words << draw.issue;
    if (draw.date.isValid())
        words << draw.date.toString(QStringLiteral("yyyy-MM-dd"));
    for (int n : draw.numbers)
        words << FormatNumber(n);
    // A special number of 0 means none, so nothing is written for it.
    if (draw.special > 0)
        words << QStringLiteral("+") << FormatNumber(draw.special);
    return words.join(QLatin1Char(' '));
}

} // namespace quorbel
