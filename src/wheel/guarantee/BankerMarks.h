#pragma once

#include "wheel/SortivoGS.h"

#include <QString>
#include <QVector>

#include <optional>

namespace quorbel {

// The bankers (胆码) marked on the board: numbers of the selection that stand in every bet.

// The selection line: without bankers exactly as always ("05  12  03  "); with bankers
// they come first, each in brackets, then the drag numbers in marking order
// ("[03]  [07]  05  12  ").
QString SelectionLineText(const QVector<qint32> &selected, const QVector<qint32> &bankers);

// The count line: without bankers and conditions as always (CountLineText); with bankers
// the count says how many are bankers and how many drag numbers
// ("已选号码 12 个（胆码 2 个，拖码 10 个） "), with conditions how many are set
// ("条件 3 项 "). A formula's counts are shown only without either: its bets are not
// the ones made then.
QString SelectionCountLineText(int selectedCount, int bankerCount, int conditionCount, const TSortivo_GS *formula);

// Why `number` cannot be marked as a banker, or nothing when it can: it must be selected,
// and at most 6 numbers are bankers.
std::optional<QString> BankerMarkRefusal(const QVector<qint32> &selected, const QVector<qint32> &bankers,
                                         qint32 number);

} // namespace quorbel
