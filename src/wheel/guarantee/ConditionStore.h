#pragma once

#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/WheelRequest.h"

namespace quorbel {

// The conditions a player set last, kept in the user's settings store between runs.
// 重号 (numbers shared with the last past draw) needs the draw history, which the wheel
// engine does not have: it is kept beside the engine's conditions, not among them.
struct StoredConditions
{
    StoredConditions() = default;
    StoredConditions(ConditionSet set, ConditionMode way, std::optional<ValueRange> repeatRange = std::nullopt)
        : conditions(std::move(set)), mode(way), repeats(repeatRange)
    {
    }

    ConditionSet conditions;
    ConditionMode mode = ConditionMode::Proven;
    std::optional<ValueRange> repeats; // 重号 from .. to, within 0..7

    friend bool operator==(const StoredConditions &a, const StoredConditions &b)
    {
        return a.conditions == b.conditions && a.mode == b.mode && a.repeats == b.repeats;
    }
};

// Where they are kept: the key in the settings store (UserRegistry.h).
QString ConditionStoreKey();

// What was stored; no conditions when nothing was, or what was stored cannot be read
// back (edited by hand). Settings kept before 重号 existed read back without it. Never
// throws.
StoredConditions ReadStoredConditions();

// Keeps them for the next run; AppError when the store cannot be written.
void WriteStoredConditions(const StoredConditions &stored);

} // namespace quorbel
