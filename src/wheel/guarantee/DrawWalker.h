#pragma once

#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/DrawFigures.h"

#include <array>
#include <cstdint>

namespace quorbel {

// Number masks: bit x stands for the number x (1..40).
constexpr std::uint64_t kAllNumbers = ((std::uint64_t(1) << 41) - 1) & ~std::uint64_t(1);

// Which draws to visit: those holding every required number and at least `atLeast` of
// the numbers in `selection`. `traceBit[x]` is ORed into a draw's trace for each of its
// numbers x, so a caller can follow the drawn selected numbers as positions of its own.
struct DrawScope
{
    std::uint64_t selection = kAllNumbers;
    std::uint64_t required = 0;
    int atLeast = 0;
    std::array<std::uint32_t, 41> traceBit{};
};

// One visited draw: its numbers ascending, its mask, its trace and its figures.
struct WalkedDraw
{
    SevenNumbers numbers{};
    std::uint64_t mask = 0;
    std::uint32_t trace = 0;
    int inSelection = 0;
    DrawFigures figures;
};

// Visits the draws of a scope in ascending order (lexicographic on the numbers), with
// every figure kept up to date number by number, so all C(40,7) draws take well under a
// second. Branches that cannot reach a draw of the scope are cut: a required number
// passed over, or too few selected numbers left.
class DrawWalker
{
public:
    explicit DrawWalker(const DrawScope &scope)
        : m_scope(scope)
    {
        for (int x = 40; x >= 1; --x) {
            m_selectedAbove[std::size_t(x - 1)] = m_selectedAbove[std::size_t(x)] + int(scope.selection >> x & 1u);
            m_isPrime[std::size_t(x)] = IsPrimeNumber(x);
        }
    }

    // visit(const WalkedDraw &) for every draw of the scope.
    template <class Visit>
    void walk(Visit &&visit) const
    {
        descend(0, 0, Node{}, visit);
    }

private:
    // A draw in the making: the figures so far, and what the AC value and 同尾 need.
    struct Node
    {
        WalkedDraw draw;
        std::uint64_t reflected = 0;   // bit 41 - y for every chosen y
        std::uint64_t differences = 0; // bit d for every difference d
        std::uint64_t tails = 0;       // four bits a last digit: how many numbers end in it
    };

    template <class Visit>
    void descend(int depth, int previous, const Node &parent, Visit &visit) const
    {
        // The lowest required number above the previous one must not be passed over.
        const std::uint64_t requiredAbove = m_scope.required >> (previous + 1) << (previous + 1);
        const int lastByRequired = requiredAbove ? __builtin_ctzll(requiredAbove) : 40;
        const int last = std::min(40 - (6 - depth), lastByRequired);
        if (depth == 6) {
            visitLeaves(previous, last, parent, visit);
            return;
        }
        for (int x = previous + 1; x <= last; ++x) {
            const int selected = int(m_scope.selection >> x & 1u);
            if (parent.draw.inSelection + selected + std::min(6 - depth, m_selectedAbove[std::size_t(x)]) < m_scope.atLeast)
                continue;
            Node node = parent;
            WalkedDraw &d = node.draw;
            d.numbers[std::size_t(depth)] = x;
            d.mask |= std::uint64_t(1) << x;
            d.trace |= m_scope.traceBit[std::size_t(x)];
            d.inSelection += selected;
            d.figures.sum += x;
            d.figures.odd += x & 1;
            d.figures.big += x > 20;
            d.figures.consecutive += depth > 0 && x == previous + 1;
            ++d.figures.zones[std::size_t(ZoneOf(x))];
            d.figures.primes += m_isPrime[std::size_t(x)];
            const int shift = 4 * (x % 10);
            node.tails += std::uint64_t(1) << shift;
            d.figures.tail = std::max(d.figures.tail, int(node.tails >> shift & 15u));
            node.differences |= node.reflected >> (41 - x);
            node.reflected |= std::uint64_t(1) << (41 - x);
            descend(depth + 1, x, node, visit);
        }
    }

    // The seventh number: one draw each, written over a single copy of the six before it.
    template <class Visit>
    void visitLeaves(int previous, int last, const Node &parent, Visit &visit) const
    {
        const WalkedDraw &p = parent.draw;
        WalkedDraw d = p;
        for (int x = previous + 1; x <= last; ++x) {
            const int selected = int(m_scope.selection >> x & 1u);
            if (p.inSelection + selected < m_scope.atLeast)
                continue;
            d.numbers[6] = x;
            d.mask = p.mask | std::uint64_t(1) << x;
            if ((d.mask & m_scope.required) != m_scope.required)
                continue;
            d.trace = p.trace | m_scope.traceBit[std::size_t(x)];
            d.inSelection = p.inSelection + selected;
            d.figures.sum = p.figures.sum + x;
            d.figures.odd = p.figures.odd + (x & 1);
            d.figures.big = p.figures.big + (x > 20);
            d.figures.consecutive = p.figures.consecutive + (x == previous + 1);
            d.figures.zones = p.figures.zones;
            ++d.figures.zones[std::size_t(ZoneOf(x))];
            d.figures.primes = p.figures.primes + m_isPrime[std::size_t(x)];
            d.figures.tail = std::max(p.figures.tail, int(parent.tails >> 4 * (x % 10) & 15u) + 1);
            d.figures.ac = PopCount64(parent.differences | parent.reflected >> (41 - x)) - 6;
            visit(static_cast<const WalkedDraw &>(d));
        }
    }

    DrawScope m_scope;
    std::array<int, 41> m_selectedAbove{}; // index x: selected numbers above x
    std::array<std::uint8_t, 41> m_isPrime{};
};

} // namespace quorbel
