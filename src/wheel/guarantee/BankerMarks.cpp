/*
 * Builds the selection and count lines for a board on which bankers may be marked, and decides
 * whether a number may become a banker. Without bankers, or without bankers and conditions, it
 * falls back to SelectedText and CountLineText. The functions only read the two lists; they never
 * change them.
 */
#include "wheel/guarantee/BankerMarks.h"

#include "wheel/Selection.h"
#include "wheel/guarantee/WheelRequest.h"

namespace quorbel {

QString SelectionLineText(const QVector<qint32> &selected, const QVector<qint32> &bankers)
{
    if (bankers.isEmpty())
        return SelectedText(selected);
    QString text;
    for (qint32 banker : bankers)
        text += QLatin1Char('[') + FormatNumber(banker) + QStringLiteral("]  ");
    // Bankers were already written in brackets, so they are skipped here and appear once.
    for (qint32 number : selected)
        if (!bankers.contains(number))
            text += FormatNumber(number) + QStringLiteral("  ");
    return text;
}

QString SelectionCountLineText(int selectedCount, int bankerCount, int conditionCount, const TSortivo_GS *formula)
{
    if (bankerCount == 0 && conditionCount == 0)
        return CountLineText(selectedCount, formula);
    // With conditions but no bankers, the plain count is used without a formula, so the formula's
    // counts are not shown.
    QString text = bankerCount == 0 ? CountLineText(selectedCount, nullptr)
                                    : QStringLiteral("已选号码 %1 个（胆码 %2 个，拖码 %3 个） ")
                                          .arg(selectedCount)
                                          .arg(bankerCount)
                                          .arg(selectedCount - bankerCount);
    if (conditionCount > 0)
        text += QStringLiteral("条件 %1 项 ").arg(conditionCount);
    return text;
}

std::optional<QString> BankerMarkRefusal(const QVector<qint32> &selected, const QVector<qint32> &bankers,
                                         qint32 number)
{
    // A number that is already a banker gets no refusal, even when the list is full.
    if (bankers.contains(number))
        return std::nullopt;
    if (!selected.contains(number))
        return QStringLiteral("请先选中 %1，再把它设为胆码").arg(FormatNumber(number));
    if (bankers.size() >= kMostBankers)
        return QStringLiteral("胆码最多 %1 个").arg(kMostBankers);
    return std::nullopt;
}

} // namespace quorbel
