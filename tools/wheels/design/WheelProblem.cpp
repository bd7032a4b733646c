#include "design/WheelProblem.h"

#include "wheel/Selection.h"
#include "wheel/guarantee/DrawWalker.h"
#include "wheel/guarantee/PromiseScope.h"
#include "wheel/guarantee/WheelInputError.h"

#include <algorithm>
#include <limits>

namespace quorbel {

namespace {

// Sets of m of n positions that a block of k meets in at least t.
std::int64_t LottoBall(int n, int k, int m, int t)
{
    std::int64_t total = 0;
    for (int shared = std::max(t, 0); shared <= std::min(k, m); ++shared)
        total += Binomial(k, shared) * Binomial(n - k, m - shared);
    return total;
}

// Every mask of `size` bits below bit n, in increasing order.
template <class Visit>
void ForEachMaskOfSize(int n, int size, Visit &&visit)
{
    ForEachMaskMeeting(n >= 32 ? ~0u : (std::uint32_t(1) << n) - 1, 0u, size, 0, visit);
}

} // namespace

WheelProblem::WheelProblem(const WheelRequest &request, bool withConditions, const std::atomic<bool> *cancel,
                           std::int64_t mostListEntries)
    : m_wheel(DragWheelOf(request))
    , m_n(int(m_wheel.drag.size()))
    , m_k(m_wheel.blockSize)
    , m_t(m_wheel.keep)
    , m_lowSize(m_wheel.match)
    , m_highSize(m_wheel.match)
{
    const bool conditions = withConditions && request.hasConditions();
    m_allowedCount = Binomial(m_n, m_k);
    if (conditions) {
        // The bets inside the selection that hold every banker: bankers and a block each.
        const ConditionChecker checker(request.conditions);
        DrawScope blocks = DragScope(request);
        blocks.atLeast = 7;
        m_allowed.assign(std::size_t(m_allowedCount), 0);
        m_allowedCount = 0;
        DrawWalker(blocks).walk([&](const WalkedDraw &bet) {
            if (checker.passes(bet.figures)) {
                m_allowed[ColexRank(bet.trace)] = 1;
                ++m_allowedCount;
            }
        });
        if (m_allowedCount == 0)
            throw WheelInputError(QStringLiteral("在所选号码中，没有一注能满足这些条件（%1）").arg(ConditionsText(request.conditions)));
    }
    if (cancel && cancel->load())
        return;
    markNeededTargets(request, conditions, cancel);
    if (cancel && cancel->load())
        return;
    makeBallLists(mostListEntries, cancel);
}

void WheelProblem::makeBallLists(std::int64_t mostEntries, const std::atomic<bool> *cancel)
{
    if (m_t <= 0 || m_needed.empty())
        return;
    std::int64_t entries = 0;
    for (int size = m_lowSize; size <= m_highSize; ++size)
        if (m_sizeUsed[std::size_t(size)])
            entries += LottoBall(m_n, m_k, size, m_t);
    entries *= m_allowedCount;
    if (entries > mostEntries || m_needed.size() > std::numeric_limits<std::uint32_t>::max())
        return;
    std::vector<std::uint32_t> starts, lists, masks(m_needed.size(), 0);
    for (std::size_t index = 0; index < m_needed.size(); ++index)
        if (m_needed[index])
            masks[index] = target(index);
    const std::int64_t blocks = Binomial(m_n, m_k);
    starts.reserve(std::size_t(blocks) + 1);
    lists.reserve(std::size_t(entries));
    for (std::int64_t rank = 0; rank < blocks; ++rank) {
        if ((rank & 4095) == 0 && cancel && cancel->load())
            return;
        starts.push_back(std::uint32_t(lists.size()));
        const std::uint32_t block = ColexUnrank(std::uint32_t(rank), m_k);
        if (allowed(block))
            enumerateKept(block, [&](std::size_t index, std::uint32_t) { lists.push_back(std::uint32_t(index)); });
    }
    starts.push_back(std::uint32_t(lists.size()));
    m_listStart = std::move(starts);
    m_lists = std::move(lists);
    m_targetMask = std::move(masks);
}

void WheelProblem::markNeededTargets(const WheelRequest &request, bool conditions, const std::atomic<bool> *cancel)
{
    if (m_t <= 0)
        return; // any block keeps every draw: nothing to cover
    if (!conditions) {
        m_offset.assign(std::size_t(m_lowSize) + 1, 0);
        m_needed.assign(std::size_t(Binomial(m_n, m_lowSize)), 1);
        m_targetCount = std::int64_t(m_needed.size());
        m_sizeUsed.assign(std::size_t(m_lowSize) + 1, 0);
        m_sizeUsed[std::size_t(m_lowSize)] = 1;
        return;
    }
    // What the passing draws leave on the drag numbers.
    m_highSize = m_k;
    m_offset.assign(std::size_t(m_highSize) + 2, 0);
    std::size_t space = 0;
    for (int size = 0; size <= m_highSize; ++size) {
        m_offset[std::size_t(size)] = space;
        if (size >= m_lowSize)
            space += std::size_t(Binomial(m_n, size));
    }
    std::vector<std::uint8_t> left(space, 0);
    const ConditionChecker checker(request.conditions);
    DrawWalker(DragScope(request)).walk([&](const WalkedDraw &draw) {
        if (checker.passes(draw.figures))
            left[indexOf(draw.trace)] = 1;
    });
    if (cancel && cancel->load())
        return;
    if (std::find(left.begin(), left.end(), 1) == left.end())
        throw WheelInputError(QStringLiteral("没有满足这些条件（%1）且%2的开奖号码，无从保证")
                                  .arg(ConditionsText(request.conditions), GuaranteeName(request.guarantee)));

    // A set holding a smaller one that some passing draw leaves is kept with it.
    std::vector<std::uint8_t> holdsLeft = left; // the set, or a subset of at least M, is left
    m_needed = left;
    for (int size = m_lowSize + 1; size <= m_highSize; ++size)
        ForEachMaskOfSize(m_n, size, [&](std::uint32_t set) {
            bool smaller = false;
            for (std::uint32_t bits = set; bits && !smaller; bits &= bits - 1)
                smaller = holdsLeft[indexOf(set & ~(bits & (~bits + 1)))] != 0;
            const std::size_t index = indexOf(set);
            if (smaller) {
                holdsLeft[index] = 1;
                m_needed[index] = 0;
            }
        });
    m_targetCount = std::count(m_needed.begin(), m_needed.end(), 1);
    m_sizeUsed.assign(std::size_t(m_highSize) + 1, 0);
    for (int size = m_lowSize; size <= m_highSize; ++size) {
        const auto first = m_needed.begin() + std::ptrdiff_t(m_offset[std::size_t(size)]);
        m_sizeUsed[std::size_t(size)] = std::find(first, first + std::ptrdiff_t(Binomial(m_n, size)), 1) != first + std::ptrdiff_t(Binomial(m_n, size));
    }
}

std::optional<SevenNumbers> WheelProblem::exampleDraw(const WheelRequest &request, std::uint32_t target)
{
    const ConditionChecker checker(request.conditions);
    std::optional<SevenNumbers> found;
    DrawWalker(DragScope(request)).walk([&](const WalkedDraw &draw) {
        if (!found && draw.trace == target && checker.passes(draw.figures))
            found = draw.numbers;
    });
    return found;
}

std::uint32_t WheelProblem::target(std::size_t index) const
{
    int size = m_highSize;
    while (size > m_lowSize && index < m_offset[std::size_t(size)])
        --size;
    return ColexUnrank(std::uint32_t(index - m_offset[std::size_t(size)]), size);
}

QVector<qint32> WheelProblem::betOf(std::uint32_t block) const
{
    QVector<qint32> bet = m_wheel.bankers;
    for (std::uint32_t bits = block; bits; bits &= bits - 1)
        bet.append(m_wheel.drag[__builtin_ctz(bits)]);
    std::sort(bet.begin(), bet.end());
    return bet;
}

std::optional<std::uint32_t> WheelProblem::blockOf(const QVector<qint32> &bet) const
{
    if (bet.size() != 7)
        return std::nullopt;
    std::uint32_t block = 0;
    int bankers = 0;
    for (qint32 number : bet) {
        if (m_wheel.bankers.contains(number)) {
            ++bankers;
            continue;
        }
        const qsizetype at = m_wheel.drag.indexOf(number);
        if (at < 0)
            return std::nullopt;
        block |= std::uint32_t(1) << at;
    }
    if (bankers != m_wheel.bankers.size() || __builtin_popcount(block) != m_k)
        return std::nullopt;
    return block;
}

} // namespace quorbel
