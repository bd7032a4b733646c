#pragma once

#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/WheelRequest.h"

namespace quorbel {

// The conditions a player set last, kept in the user's settings store between runs.
struct StoredConditions
{
    ConditionSet conditions;
    ConditionMode mode = ConditionMode::Proven;

    friend bool operator==(const StoredConditions &a, const StoredConditions &b)
    {
        return a.conditions == b.conditions && a.mode == b.mode;
    }
};

// Where they are kept: the key in the settings store (UserRegistry.h).
QString ConditionStoreKey();

// What was stored; no conditions when nothing was, or what was stored cannot be read
// back (edited by hand). Never throws.
StoredConditions ReadStoredConditions();

// Keeps them for the next run; AppError when the store cannot be written.
void WriteStoredConditions(const StoredConditions &stored);

} // namespace quorbel
