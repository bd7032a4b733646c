#pragma once

#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/Guarantee.h"

#include <QString>
#include <QVector>

namespace quorbel {

// How conditions are used.
enum class ConditionMode
{
    // 过滤: the wheel is made without conditions and the bets that fail them are dropped;
    // what the rest still promises is measured and said.
    Filter,
    // 保证: every bet passes the conditions and every draw that passes them (at most e
    // failing) and meets the selection in m numbers is kept to t.
    Proven,
};

constexpr int kFewestSelected = 8;
constexpr int kMostSelected = 25;
constexpr int kMostBankers = 6;

// Everything a wheel is made from. Numbers lie in 1..40.
struct WheelRequest
{
    QVector<qint32> numbers;   // the selection (选号), 8 to 25 numbers, in marking order
    QVector<qint32> bankers;   // 胆码: 0 to 6 of the selected numbers, in every bet
    Guarantee guarantee;
    ConditionSet conditions;   // none set: no conditions
    ConditionMode mode = ConditionMode::Proven;

    bool hasConditions() const { return !conditions.isEmpty(); }
};

// Checks what can be checked without counting draws, and raises WheelInputError with
// the reason in Chinese: a selection of fewer than 8 or more than 25 numbers, a number
// outside 1..40 or given twice, a banker not among the selected numbers or given twice,
// more than 6 bankers, a guarantee outside the menu's ranges,
// an empty or impossible condition range or a tolerance outside 0..8.
void ValidateWheelRequest(const WheelRequest &request);

// With c bankers the bets are the bankers plus a wheel of (7 - c)-number blocks on the
// drag numbers with the guarantee (m - c, t - c): if all bankers are drawn and at least
// m - c more drawn numbers are among the drag numbers, a block holds t - c of them.
struct DragWheel
{
    QVector<qint32> bankers;   // ascending
    QVector<qint32> drag;      // the selection without the bankers, ascending
    int blockSize = 7;         // 7 - c
    int match = 7;             // max(m - c, 0): drawn drag numbers the promise needs
    int keep = 6;              // max(t - c, 0): of them a block holds; 0: any block will do
};

DragWheel DragWheelOf(const WheelRequest &request);

// The selection, ascending.
QVector<qint32> SortedNumbers(const QVector<qint32> &numbers);

// Reads numbers typed or pasted as "01 05 12": any characters other than digits separate
// them. Raises WheelInputError for a number outside 1..40 or one given twice; `what`
// names the list in the message ("选号", "胆码").
QVector<qint32> ParseNumberList(const QString &text, const QString &what);

// "01 05 12" (at least two digits each, single blanks).
QString NumberListText(const QVector<qint32> &numbers);

} // namespace quorbel
