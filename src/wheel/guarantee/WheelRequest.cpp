/*
 * Checks a WheelRequest and reshapes it for wheel making. ValidateWheelRequest runs its checks in
 * a fixed order and throws the first WheelInputError it meets, so the player sees one reason at a
 * time. DragWheelOf then splits a valid request into bankers and drag numbers and lowers the
 * guarantee by the banker count. ParseNumberList and NumberListText convert number lists from and
 * to their typed form, and share CheckNumbers with the validator so range and duplicate errors
 * read the same everywhere.
 */
#include "wheel/guarantee/WheelRequest.h"

#include "wheel/Selection.h"
#include "wheel/guarantee/WheelInputError.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace quorbel {

namespace {

// Range is checked before repeats for each number, so a list holding 0 twice is reported as out of
// range.
void CheckNumbers(const QVector<qint32> &numbers, const QString &what)
{
    QSet<qint32> seen;
    for (qint32 number : numbers) {
        if (number < 1 || number > BoardSize)
            throw WheelInputError(QStringLiteral("%1中的号码 %2 不在 1 到 %3 之间").arg(what).arg(number).arg(BoardSize));
        if (seen.contains(number))
            throw WheelInputError(QStringLiteral("%1中的号码 %2 重复").arg(what, FormatNumber(number)));
        seen.insert(number);
    }
}

} // namespace

void ValidateWheelRequest(const WheelRequest &request)
{
    const int n = int(request.numbers.size());
    if (n < kFewestSelected || n > kMostSelected)
        throw WheelInputError(QStringLiteral("请选 %1 到 %2 个号码（现选 %3 个）").arg(kFewestSelected).arg(kMostSelected).arg(n));
    CheckNumbers(request.numbers, QStringLiteral("选号"));
    CheckNumbers(request.bankers, QStringLiteral("胆码"));
    // Bankers are checked for range and repeats before their count is, so a repeated banker is
    // named even in a list longer than the limit.
    if (request.bankers.size() > kMostBankers)
        throw WheelInputError(QStringLiteral("胆码最多 %1 个（现有 %2 个）").arg(kMostBankers).arg(request.bankers.size()));
    for (qint32 banker : request.bankers)
        if (!request.numbers.contains(banker))
            throw WheelInputError(QStringLiteral("胆码 %1 不在所选号码中").arg(FormatNumber(banker)));
    if (!IsValidGuarantee(request.guarantee))
        throw WheelInputError(QStringLiteral("保证方式“%1”不成立：应满足 %2 ≤ 中 ≤ 7，%3 ≤ 保 ≤ 中")
                                  .arg(GuaranteeName(request.guarantee)).arg(kFewestMatch).arg(kFewestKeep));
    ValidateConditions(request.conditions);
}

DragWheel DragWheelOf(const WheelRequest &request)
{
    DragWheel wheel;
    wheel.bankers = SortedNumbers(request.bankers);
    for (qint32 number : SortedNumbers(request.numbers))
        if (!request.bankers.contains(number))
            wheel.drag.append(number);
    // Example: 2 bankers with guarantee (6, 5) give 5-number blocks, match 4 and keep 3. The
    // max(…, 0) holds match and keep at 0 when there are more bankers than m or t.
    const int c = int(wheel.bankers.size());
    wheel.blockSize = 7 - c;
    wheel.match = std::max(request.guarantee.match - c, 0);
    wheel.keep = std::max(request.guarantee.keep - c, 0);
    return wheel;
}

QVector<qint32> SortedNumbers(const QVector<qint32> &numbers)
{
    QVector<qint32> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QVector<qint32> ParseNumberList(const QString &text, const QString &what)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QVector<qint32> numbers;
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        bool ok = false;
        // Runs longer than three digits are refused without converting, so a long run cannot
        // overflow toInt and is reported like any other out-of-range number. "007" still reads as
        // 7.
        const int value = found.size() <= 3 ? found.toInt(&ok) : 0;
        if (!ok || value < 1 || value > BoardSize)
            throw WheelInputError(QStringLiteral("%1中的号码 %2 不在 1 到 %3 之间").arg(what, found).arg(BoardSize));
        numbers.append(value);
    }
    // Range was already checked in the loop; this call is here for the duplicate check.
    CheckNumbers(numbers, what);
    return numbers;
}

QString NumberListText(const QVector<qint32> &numbers)
{
    QStringList parts;
    for (qint32 number : numbers)
        parts << FormatNumber(number);
    return parts.join(QLatin1Char(' '));
}

} // namespace quorbel
