#pragma once

#include <QString>

namespace quorbel {

// Every bet and every draw holds 7 numbers.
constexpr int kBetNumbers = 7;

// The parts of a formula name "选n中m保t": bets of 7 on a selection of n numbers, and the
// guarantee that whenever at least m of the 7 drawn numbers are among the selection, some
// bet holds at least t of them.
struct FormulaKey
{
    int selection = 0;
    int match = 0;
    int guarantee = 0;
};

// Parses "选n中m保t" (decimal numbers without leading zeros or signs). False when the
// name has any other form.
bool ParseFormulaName(const QString &name, FormulaKey &key);

// "选" + n + "中" + m + "保" + t.
QString FormulaName(const FormulaKey &key);

} // namespace quorbel
