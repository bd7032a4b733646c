#include "design/WheelBuilder.h"

#include "design/SearchBudget.h"
#include "design/WheelCoverSearch.h"
#include "design/WheelCoverTabu.h"
#include "design/WheelProblem.h"
#include "design/WheelSeeds.h"
#include "design/WheelTargets.h"
#include "platform/AppError.h"
#include "wheel/guarantee/DrawCount.h"
#include "wheel/guarantee/PromiseText.h"
#include "wheel/guarantee/WheelInputError.h"

#include <algorithm>
#include <chrono>

namespace quorbel {

namespace {

using Clock = std::chrono::steady_clock;

// Above this many sets of drawn drag numbers (of every size from m - c to 7 - c) the
// proven way with conditions and m < 7 is not offered: working out which of them the
// passing draws leave, and covering them, would take well beyond the few seconds a
// player waits.
constexpr std::int64_t kMostProvenTargets = 250000;

template <class Result>
Result Cancelled()
{
    Result result;
    result.cancelled = true;
    return result;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The smallest size a wheel without conditions can have, as far as the bounds tell.
int LowerBound(const WheelProblem &problem)
{
    const int n = problem.positions(), k = problem.blockSize(), m = problem.smallestTarget(), t = problem.keep();
    std::int64_t bound = SphereBound(n, k, m, t);
    if (m == t)
        bound = std::max(bound, SchonheimBound(n, k, t));
    return int(std::min<std::int64_t>(bound, 1 << 30));
}

struct Cover
{
    std::vector<std::uint32_t> blocks;
    bool cancelled = false;
    QString seedSource;
    bool shippedAsIs = false;
    int startBets = 0;
    std::int64_t steps = 0;
};

Cover FindCover(const WheelProblem &problem, const WheelBuildOptions &options, bool withConditions, const SearchBudget &budget,
                const WheelProgressCallback &progress, const std::atomic<bool> *cancel)
{
    const WheelRequest &request = options.request;
    Cover cover;
    WheelSearchSettings settings;
    settings.seed = options.seed;
    settings.budget = budget;
    settings.maxSteps = options.maxSteps;
    if (!withConditions || !request.hasConditions())
        settings.targetBlocks = LowerBound(problem);
    const auto report = [&](int bets) {
        if (progress)
            progress(WheelBuildProgress{bets, budget.elapsed(), options.seconds});
    };

    Xoshiro256 random(options.seed);
    const WheelSeed seed = SeedFromFormulas(problem, request, options.formulas, withConditions, random);
    cover.seedSource = seed.source;
    WheelCoverSearch search(problem, settings);
    std::vector<std::uint32_t> start = search.complete(request, seed.blocks, cancel);
    if (cancel && cancel->load())
        return Cancelled<Cover>();
    cover.startBets = int(start.size());
    report(cover.startBets);
    // A shipped formula for exactly this selection is the best we know: it is the wheel.
    cover.shippedAsIs = seed.kind == WheelSeed::Kind::Exact && int(start.size()) == seed.formulaRows
                        && std::equal(start.begin(), start.end(), seed.blocks.begin());
    if (cover.shippedAsIs) {
        cover.blocks = seed.blocks;
        return cover;
    }
    const auto onCover = [&](const std::vector<std::uint32_t> &smaller) { report(int(smaller.size())); };
    if (options.method != WheelSearchMethod::Weighting && problem.ballLists()) {
        // Where what each block keeps is listed, the tabu search's steps are cheap and it
        // goes further in the same time.
        WheelCoverTabu tabuSearch(problem, settings);
        cover.blocks = tabuSearch.descend(start, onCover, cancel);
        cover.steps = tabuSearch.steps();
    } else {
        cover.blocks = search.descend(start, onCover, cancel);
        cover.steps = search.steps();
    }
    if (cancel && cancel->load())
        return Cancelled<Cover>();
    std::sort(cover.blocks.begin(), cover.blocks.end(),
              [&](std::uint32_t a, std::uint32_t b) { return problem.betOf(a) < problem.betOf(b); });
    return cover;
}

[[noreturn]] void ProofFailed(const WheelRequest &request, const QString &what)
{
    throw AppError(QStringLiteral("内部错误：%1 的投注未通过穷举验证（%2）。这是程序的错误，请报告。")
                       .arg(GuaranteeName(request.guarantee), what));
}

} // namespace

std::optional<QString> ProvenWayUnavailable(const WheelRequest &request)
{
    if (!request.hasConditions() || request.guarantee.match == 7)
        return std::nullopt;
    const DragWheel wheel = DragWheelOf(request);
    if (wheel.keep <= 0)
        return std::nullopt;
    std::int64_t targets = 0;
    for (int size = wheel.match; size <= wheel.blockSize; ++size)
        targets += Binomial(int(wheel.drag.size()), size);
    if (targets <= kMostProvenTargets)
        return std::nullopt;
    return QStringLiteral("在 %1 个拖码上按条件保证%2，计算量太大，无法在几秒内完成；请改用“过滤”方式，"
                          "或减少号码、增加胆码")
        .arg(wheel.drag.size())
        .arg(GuaranteeName(request.guarantee));
}

WheelBuildResult BuildWheel(const WheelBuildOptions &options, const WheelProgressCallback &progress, const std::atomic<bool> *cancel)
{
    const Clock::time_point started = Clock::now();
    const SearchBudget budget(options.seconds, options.cpuSeconds ? SearchBudget::Clock::ThreadCpu : SearchBudget::Clock::Wall);
    const WheelRequest &request = options.request;
    ValidateWheelRequest(request);
    if (request.hasConditions())
        RequireSomeDrawPasses(request.conditions);
    const bool proven = request.mode == ConditionMode::Proven && request.hasConditions();
    if (proven)
        if (const std::optional<QString> reason = ProvenWayUnavailable(request))
            throw WheelInputError(*reason);

    WheelBuildResult result;
    const WheelProblem problem(request, proven, cancel);
    if (cancel && cancel->load())
        return Cancelled<WheelBuildResult>();
    const Cover cover = FindCover(problem, options, proven, budget, progress, cancel);
    if (cover.cancelled)
        return Cancelled<WheelBuildResult>();
    result.seedSource = cover.seedSource;
    result.shippedAsIs = cover.shippedAsIs;
    result.startBets = cover.startBets;
    result.steps = cover.steps;
    for (std::uint32_t block : cover.blocks)
        result.bets.append(problem.betOf(block));
    result.wheelBets = int(result.bets.size());

    // The proof, by the core's exhaustive check and nothing of the search.
    if (proven || !request.hasConditions()) {
        result.coverage = MeasureBetCoverage(request, result.bets);
        if (!result.coverage.keepsPromise())
            ProofFailed(request, QStringLiteral("漏掉 %1").arg(NumberListText(ToBet(*result.coverage.firstMissedPassing))));
        if (proven)
            if (const std::optional<int> failing = FirstBetFailingConditions(request.conditions, result.bets))
                ProofFailed(request, QStringLiteral("投注 %1 不满足条件").arg(NumberListText(result.bets[*failing])));
        result.promise = PromiseText(request);
    } else {
        WheelRequest plain = request;
        plain.conditions = ConditionSet{};
        const BetCoverage wheel = MeasureBetCoverage(plain, result.bets);
        if (!wheel.keepsPromise())
            ProofFailed(request, QStringLiteral("漏掉 %1").arg(NumberListText(ToBet(*wheel.firstMissed))));
        QVector<TBet> kept;
        for (const TBet &bet : result.bets)
            if (PassesConditions(request.conditions, ToSevenNumbers(bet)))
                kept.append(bet);
        result.bets = kept;
        result.coverage = MeasureBetCoverage(request, result.bets);
        result.promise = FilterStatementText(request, result.coverage, int(kept.size()), result.wheelBets);
    }
    result.seconds = SecondsSince(started);
    return result;
}

WheelBuildJob::WheelBuildJob(WheelBuildOptions options, WheelProgressCallback progress)
{
    std::promise<WheelBuildResult> promise;
    m_result = promise.get_future();
    m_thread = std::thread([this, options = std::move(options), progress = std::move(progress), promise = std::move(promise)]() mutable {
        try {
            promise.set_value(BuildWheel(options, progress, &m_cancel));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
}

WheelBuildJob::~WheelBuildJob()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool WheelBuildJob::finished() const
{
    return m_result.valid() && m_result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool WheelBuildJob::waitFor(std::chrono::milliseconds timeout) const
{
    return m_result.valid() && m_result.wait_for(timeout) == std::future_status::ready;
}

WheelBuildResult WheelBuildJob::wait()
{
    WheelBuildResult result = m_result.get();
    if (m_thread.joinable())
        m_thread.join();
    return result;
}

} // namespace quorbel
