#pragma once

#include "wheel/history/HistoryDraw.h"

#include <QString>
#include <QStringList>

namespace quorbel {

// What merging imported draws into a history did.
struct MergeReport
{
    int added = 0;
    int duplicates = 0;  // already there, with the same numbers
    QStringList conflicts; // already there with other numbers: the draw kept is the one there
};

// The key by which a draw is found again: its issue number, or, without one, its date
// and numbers.
QString DrawKey(const HistoryDraw &draw);

// Adds to `history` the imported draws it does not hold yet, then sorts it.
MergeReport MergeDraws(DrawHistory &history, const DrawHistory &imported);

// Oldest first: by issue number (as a number) when every draw has one, otherwise by date
// when every draw has one; otherwise the order is kept, the newly added draws last.
// Stable: draws with the same key keep their order.
void SortDraws(DrawHistory &history);

} // namespace quorbel
