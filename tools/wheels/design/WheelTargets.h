#pragma once

#include "wheel/design/FormulaName.h"

#include <cstdint>
#include <vector>

namespace quorbel {

// The formulas the program needs, in the order they stand in "GS.spt":
// 选9中7保6 .. 选16中7保6, then 选9中7保5 .. 选16中7保5, then for each further guarantee of
// the menu (中7保4, 中6保6, 中6保5, 中6保4, 中5保5, 中5保4, 中4保4) n = 9 .. 16.
std::vector<FormulaKey> ShippedFormulas();

// Sets of m positions of {1..n} that one row of k shares at least t positions with.
std::int64_t LottoBallSize(int n, int k, int m, int t);

// Sphere-covering bound: ceil(C(n,m) / ball), the ball being the sets of m drawn positions
// one row meets in t. With m = k this is ceil(C(n,k) / ball) over the draws themselves.
std::int64_t SphereBound(int n, int k, int m, int t);
inline std::int64_t SphereBound(int n, int k, int t) { return SphereBound(n, k, k, t); }

// Schönheim's bound for a covering design C(n,k,t) (every t-set inside some row):
// ceil(n/k * ceil((n-1)/(k-1) * ... ceil((n-t+1)/(k-t+1)))).
std::int64_t SchonheimBound(int n, int k, int t);

// Best lower bound we know of for a formula: the sphere bound, for m = t also Schönheim's,
// raised to the published bound or exact size where one is recorded.
std::int64_t BestLowerBound(const FormulaKey &key);

// Smallest size published for the formula's design that we know of (0: none known).
// Sources are named in the README's table.
int BestPublishedSize(const FormulaKey &key);

// Size goal for a shipped formula (0 when there is none): the size shipped in "GS.spt",
// which is at or below the best published size we know for 中7保6.
int SizeTarget(const FormulaKey &key);

} // namespace quorbel
