#pragma once

#include "wheel/SortivoGS.h"
#include "wheel/design/MatchAnalysis.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace quorbel {

// Draws with exactly `inside` of their seven numbers in the selection of n.
// The best match of such a draw depends only on which `inside` positions of
// the selection were drawn: each of the C(n, inside) position sets stands for
// C(40 - n, 7 - inside) draws alike, so counts are kept per position set and
// their shares are the shares among the draws.
struct PartialDrawProfile
{
    int inside = 0;
    std::int64_t positionSets = 0;    // C(n, inside)
    std::int64_t drawsPerSet = 0;     // C(40 - n, 7 - inside)
    std::int64_t draws = 0;           // positionSets * drawsPerSet
    int guaranteed = 0;               // the best match every such draw reaches
    std::vector<std::int64_t> setsWithBest; // index m: position sets whose best row holds m
};

struct WinAnalysis
{
    MatchProfile full;               // the seven drawn numbers all in the selection
    int promised = 0;                // t of 中7保t
    int proven = 0;                  // the smallest best match over those draws
    std::int64_t drawsWithTwoSixes = 0; // of them, draws with two or more bets of exactly 6
    std::vector<PartialDrawProfile> partial; // inside = 7 down to 3
};

// Every draw of the formula's selection, counted exactly. Raises AppError as
// AnalyseFormula does (a name not of the form 选n中7保t, or a bad row).
WinAnalysis AnalyseWins(const TSortivo_GS &formula);

// The texts are for players, in the dialog's fixed-pitch face (a CJK
// character takes two places).

// What the best bet wins when all seven drawn numbers are in the selection
// (draws, share, and 累计: the share with at least that match), the
// guarantee as checked, and the share of draws with two bets of 6.
QString FormatFullDraws(const WinAnalysis &analysis);

// The table for 7 down to 3 drawn numbers inside the selection: how often
// that happens, the guaranteed match, and the best match over the sets of
// drawn selected numbers.
QString FormatPartialDraws(const WinAnalysis &analysis);

// A few lines on how the tables were counted.
QString FormatHowCounted(const WinAnalysis &analysis);

// The whole analysis as the dialog shows it: both tables, then how they were counted.
QString FormatWinAnalysis(const WinAnalysis &analysis);

} // namespace quorbel
