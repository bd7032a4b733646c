#include "design/CoveringAnnealer.h"
#include "design/DesignSearch.h"
#include "design/OrbitProgram.h"
#include "design/OrbitSpace.h"
#include "design/Permutation.h"
#include "platform/AppError.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorbel;

namespace {

// x -> x + 1 and x -> 2x on the integers mod 7, as positions 1..7 (x + 1).
const QString kAffineSeven = QStringLiteral("(1,2,3,4,5,6,7);(2,3,5)(4,7,6)");

// The constraints of a program: for each, the variables it names.
std::vector<std::set<int>> Constraints(const QByteArray &program)
{
    std::vector<std::set<int>> constraints;
    static const QRegularExpression line(QStringLiteral("^ d\\d+:(.*) >= 1$"));
    static const QRegularExpression variable(QStringLiteral("x(\\d+)"));
    for (const QByteArray &raw : program.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(raw));
        if (!match.hasMatch())
            continue;
        std::set<int> names;
        for (auto it = variable.globalMatch(match.captured(1)); it.hasNext();)
            names.insert(it.next().captured(1).toInt());
        constraints.push_back(names);
    }
    return constraints;
}

} // namespace

TEST(Permutation, CycleNotation)
{
    EXPECT_EQ(ParseCycles(QStringLiteral("(1,2,3)(4,5)"), 6), (Permutation{1, 2, 0, 4, 3, 5}));
    EXPECT_EQ(ParseCycles(QStringLiteral(" (6, 1) "), 6), (Permutation{5, 1, 2, 3, 4, 0}));
    EXPECT_EQ(ParseCycles(QString(), 3), (Permutation{0, 1, 2}));
    EXPECT_EQ(CyclesPermutation(5, {2, 2}), (Permutation{1, 0, 3, 2, 4}));
    const std::vector<Permutation> generators = ParseGenerators(kAffineSeven, 7);
    ASSERT_EQ(generators.size(), 2u);
    EXPECT_EQ(generators[1], (Permutation{0, 2, 4, 6, 1, 3, 5})); // 2x mod 7
}

TEST(Permutation, RejectsWhatIsNoPermutation)
{
    for (const char *text : {"(1,2,7)", "(1,2,1)", "(1,2)(2,3)", "1,2", "(1,2", "(0,1)", "(a,b)", "()"}) {
        EXPECT_THROW(ParseCycles(QString::fromLatin1(text), 6), AppError) << text;
    }
}

TEST(OrbitSpace, GeneratorsMakeTheAffineOrbits)
{
    // The affine maps x -> a x + b with a in {1, 2, 4} split the 35 triples of 7 points into
    // the 7 lines of one Fano plane, the 7 of the other and the 21 remaining triples.
    const DrawSpace space(7, 3);
    const OrbitSpace orbits(space, 2, ParseGenerators(kAffineSeven, 7));
    ASSERT_EQ(orbits.orbitCount(), 3);
    std::vector<int> sizes;
    for (int o = 0; o < orbits.orbitCount(); ++o) {
        sizes.push_back(orbits.orbitSize(o));
        for (const std::int32_t *m = orbits.membersBegin(o); m != orbits.membersEnd(o); ++m)
            for (std::size_t g = 0; g < 2; ++g)
                ASSERT_EQ(orbits.orbitOf(space.indexOf(orbits.apply(space.mask(*m), g))), o);
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{7, 7, 21}));
    EXPECT_EQ(orbits.orbitSize(orbits.orbitOf(space.indexOf(PositionsToMask({1, 2, 4})))), 7);
}

// A set of orbits satisfies the program exactly when its rows cover every draw.
TEST(OrbitProgram, ConstraintsAreTheCoverage)
{
    struct Case
    {
        int n, k, t;
        QString generators;
    };
    for (const Case &c : {Case{7, 3, 2, kAffineSeven}, Case{9, 7, 6, QStringLiteral("(1,2,3)(4,5,6)(7,8,9)")}}) {
        const DrawSpace space(c.n, c.k);
        const OrbitSpace orbits(space, c.t, ParseGenerators(c.generators, c.n));
        const std::vector<std::set<int>> constraints = Constraints(OrbitProgramText(orbits));
        ASSERT_EQ(int(constraints.size()), orbits.orbitCount());
        for (std::uint32_t chosen = 0; chosen < (1u << orbits.orbitCount()); ++chosen) {
            std::vector<int> design;
            for (int o = 0; o < orbits.orbitCount(); ++o)
                if (chosen >> o & 1u)
                    design.push_back(o);
            const bool satisfied = std::all_of(constraints.begin(), constraints.end(), [&](const std::set<int> &names) {
                return std::any_of(design.begin(), design.end(), [&](int o) { return names.count(o) > 0; });
            });
            ASSERT_EQ(satisfied, UncoveredDraws(space, ExpandOrbits(orbits, design), c.t).empty()) << c.n << " " << chosen;
        }
    }
}

TEST(OrbitProgram, ObjectiveCountsRowsAndLimitsTheSize)
{
    const DrawSpace space(7, 3);
    const OrbitSpace orbits(space, 2, ParseGenerators(kAffineSeven, 7));
    const QByteArray free = OrbitProgramText(orbits);
    const QByteArray limited = OrbitProgramText(orbits, 7);
    EXPECT_TRUE(free.startsWith("Minimize\n rows: 21 x0 + 7 x1 + 7 x2\nSubject To\n")) << free.constData();
    EXPECT_FALSE(free.contains("size:"));
    EXPECT_TRUE(limited.contains("\n size: 21 x0 + 7 x1 + 7 x2 <= 7\nBinary\n")) << limited.constData();
    EXPECT_TRUE(limited.endsWith("Binary\n x0\n x1\n x2\nEnd\n"));
}

TEST(OrbitProgram, ReadsTheChosenOrbitsOfASolution)
{
    const QByteArray solution = "Stopped on time - objective value 14.00000000\n"
                                "      0 x0                     0                       21\n"
                                "      1 x1                     1                        7\n"
                                "      2 x12           0.99999999                        7\n"
                                "   ** 3 x3                     1                        7\n";
    EXPECT_EQ(ReadCbcSolution(solution), (std::vector<int>{1, 12, 3}));
    EXPECT_TRUE(ReadCbcSolution("Infeasible - objective value 0.00000000\n"
                                "      1 x1                     1                        7\n").empty());
    EXPECT_TRUE(ReadCbcSolution("Integer infeasible - objective value 8.88095238\n"
                                "      1 x1                   0.9                        7\n").empty());
    EXPECT_TRUE(ReadCbcSolution("Stopped on time (no integer solution - continuous used) - objective value 11.9\n"
                                "      1 x1                   0.6                        7\n").empty());
}

TEST(OrbitProgram, MissingSolverIsAnError)
{
    const DrawSpace space(7, 3);
    const OrbitSpace orbits(space, 2, ParseGenerators(kAffineSeven, 7));
    CbcSettings settings;
    settings.executable = QStringLiteral("/nonexistent/cbc");
    EXPECT_THROW(SolveOrbitProgram(orbits, settings), AppError);
}

// Through the real solver: a Fano plane is the smallest design the affine group keeps in
// which every triple meets a row twice.
TEST(OrbitProgram, CbcFindsTheFanoPlane)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("cbc")).isEmpty())
        << "cbc is not installed (Debian: coinor-cbc, among setup.sh's test packages)";
    const DrawSpace space(7, 3);
    const OrbitSpace orbits(space, 2, ParseGenerators(kAffineSeven, 7));
    const CbcResult result = SolveOrbitProgram(orbits, CbcSettings{});
    EXPECT_TRUE(result.status.startsWith(QStringLiteral("Optimal - objective value 7"))) << result.status.toStdString();
    ASSERT_EQ(result.orbits.size(), 1u);
    EXPECT_EQ(orbits.orbitSize(result.orbits[0]), 7);
    EXPECT_TRUE(UncoveredDraws(space, ExpandOrbits(orbits, result.orbits), 2).empty());
}

TEST(PerturbedDesign, KeepsTheRestAndCoversAgain)
{
    const DrawSpace space(11, 7);
    const OrbitSpace orbits(space, std::vector<int>{}, 6);
    const std::vector<int> good = GreedyCovering(orbits, 3);
    const std::vector<int> restart = PerturbedDesign(orbits, good, 0.25, 9);
    EXPECT_TRUE(UncoveredDraws(space, ExpandOrbits(orbits, restart), 6).empty());
    const std::set<int> before(good.begin(), good.end());
    const std::size_t kept = std::size_t(std::count_if(restart.begin(), restart.end(), [&](int o) { return before.count(o) > 0; }));
    EXPECT_GE(kept, good.size() - std::size_t(std::lround(0.25 * double(good.size()))));
    EXPECT_LT(kept, good.size());
    EXPECT_EQ(PerturbedDesign(orbits, good, 0.25, 9), restart);
    EXPECT_NE(PerturbedDesign(orbits, good, 0.25, 10), restart);
    EXPECT_EQ(PerturbedDesign(orbits, good, 0.0, 9), good);
}
