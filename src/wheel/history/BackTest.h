#pragma once

#include "wheel/guarantee/ConditionSet.h"
#include "wheel/history/HistoryDraw.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace quorbel {

// 重号: the numbers seven numbers share with the draw before them.
int RepeatCount(const SevenNumbers &numbers, const SevenNumbers &previous);

// The conditions with 重号 beside them. 重号 needs the draw before: over the history
// that is the draw before each one, for a coming draw the last one of the history. It
// counts as one more condition under the set's tolerance.
struct HistoryConditionSet
{
    ConditionSet conditions;
    std::optional<ValueRange> repeats; // 重号 from .. to

    int setCount() const { return conditions.setCount() + (repeats ? 1 : 0); }
};

// Seven numbers pass when at most `tolerance` of the set conditions fail; 重号 is taken
// against `previous`, and fails when there is none.
bool PassesAfter(const HistoryConditionSet &set, const SevenNumbers &numbers, const HistoryDraw *previous);

// How one condition (or the whole set) did: over the past draws, and over all C(40,7)
// possible draws (for 重号 against the last draw of the history).
struct ConditionShare
{
    QString name;           // "和值", ..., "重号"; "全部条件" for the whole set
    int tested = 0;         // past draws looked at (for 重号 every draw but the first)
    int passing = 0;        // of them, those that pass
    std::int64_t allPassing = -1; // of the C(40,7) draws; -1 until counted

    double historyShare() const { return tested > 0 ? double(passing) / tested : 0.0; }
};

struct BackTestResult
{
    QVector<ConditionShare> conditions; // the set ones, in the order of Condition, 重号 last
    ConditionShare whole;               // the set with its tolerance
};

// The shares over the history (oldest first); quick, the exact shares left at -1.
// With 重号 set the whole set is tested from the second draw on.
BackTestResult BackTestConditions(const HistoryConditionSet &set, const DrawHistory &history);

// Fills in allPassing of every share: one walk over all C(40,7) draws, about a second.
// Without a history 重号 has no last draw, and no draw passes it.
void CountAllDrawsPassing(BackTestResult &result, const HistoryConditionSet &set, const DrawHistory &history);

// A table for players: each condition, its share over the history, its share of all
// possible draws; then the whole set.
QString FormatBackTest(const BackTestResult &result);

} // namespace quorbel
