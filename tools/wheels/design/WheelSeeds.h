#pragma once

#include "design/WheelProblem.h"
#include "design/Xoshiro.h"
#include "wheel/SortivoGS.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace quorbel {

// Where a search starts from a shipped formula 选n中m保t (bets of 7, so only without
// bankers). A formula names positions in the selection, the first marked number being
// position 1.
struct WheelSeed
{
    enum class Kind
    {
        None,     // no formula applies
        Exact,    // the formula for this many numbers, relabelled
        Extended, // the nearest smaller one on the first numbers; the rest is left to a greedy completion
        CutDown,  // the nearest larger one, each position beyond the selection replaced by one inside it
    };
    Kind kind = Kind::None;
    QString source;                     // the formula's name, "选16中7保6"
    std::vector<std::uint32_t> blocks;  // over the problem's positions; blocks the conditions
                                        // refuse are left out
    int formulaRows = 0;
};

// The start a shipped formula gives for the problem. With conditions the selection is
// relabelled (the formula's positions put on the numbers in another order) a number of
// times and the labelling that keeps most rows allowed is taken; without conditions the
// numbers keep the order they were marked in, so the bets are those the formula table
// gives today.
WheelSeed SeedFromFormulas(const WheelProblem &problem, const WheelRequest &request, const TGSList &formulas,
                           bool withConditions, Xoshiro256 &random);

} // namespace quorbel
