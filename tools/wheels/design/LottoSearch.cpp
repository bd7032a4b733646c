#include "design/LottoSearch.h"

#include "design/DesignVerifier.h"
#include "design/WheelBuilder.h"
#include "platform/AppError.h"
#include "design/WheelCoverSearch.h"
#include "design/WheelProblem.h"

namespace quorbel {

SearchReport SearchLottoFormula(const FormulaKey &key, const DesignStore &store, const LottoSearchSettings &settings,
                                const std::function<void(const QString &)> &log, const std::atomic<bool> *stop)
{
    const SearchBudget clock;
    const QString name = FormulaName(key);
    // The selection 1..n: number p is position p, the problem's position p - 1.
    WheelRequest request;
    for (int p = 1; p <= key.selection; ++p)
        request.numbers.append(p);
    request.guarantee = Guarantee{key.match, key.guarantee};
    const WheelProblem problem(request, false, stop, 80'000'000); // offline: up to 320 MB of lists

    std::vector<SubsetMask> stored;
    const bool haveStored = store.load(key, stored);
    std::vector<std::uint32_t> start(stored.begin(), stored.end());
    if (settings.fromSmaller) {
        FormulaKey smallerKey = key;
        --smallerKey.selection;
        std::vector<SubsetMask> smaller;
        if (!store.load(smallerKey, smaller))
            throw AppError(QStringLiteral("the store holds no design for %1").arg(FormulaName(smallerKey)));
        WheelBuildOptions banker;
        banker.request = request;
        banker.request.bankers = {key.selection};
        banker.seed = settings.seed;
        banker.seconds = settings.budget.seconds() / 3;
        banker.cpuSeconds = true;
        const WheelBuildResult wheel = BuildWheel(banker, {}, stop);
        start.assign(smaller.begin(), smaller.end());
        for (const TBet &bet : wheel.bets) {
            std::uint32_t row = 0;
            for (qint32 p : bet)
                row |= std::uint32_t(1) << (p - 1);
            start.push_back(row);
        }
        log(QStringLiteral("%1: the %2 rows of %3 and %4 rows holding %5")
                .arg(name).arg(smaller.size()).arg(FormulaName(smallerKey)).arg(wheel.bets.size()).arg(key.selection));
    }

    WheelSearchSettings search;
    search.seed = settings.seed;
    search.budget = settings.budget;
    search.maxSteps = settings.maxSteps;
    search.targetBlocks = settings.targetRows;
    search.stallSteps = 0; // the budget alone ends an offline run
    search.restartSteps = settings.restartSteps;
    search.tenure = settings.tenure;
    WheelCoverSearch cover(problem, search);

    SearchReport report;
    const auto keep = [&](const std::vector<std::uint32_t> &blocks) {
        const WheelDesign design{key, std::vector<SubsetMask>(blocks.begin(), blocks.end())};
        const FormulaReport check = VerifyFormula(ToFormula(design), -1, VerifyOptions{false, false, 1});
        if (!check.passed()) {
            log(QStringLiteral("%1: a design of %2 rows failed the check; not kept").arg(name).arg(blocks.size()));
            return;
        }
        const bool kept = store.keepIfSmaller(design);
        report.improved = report.improved || kept;
        report.bestRows = std::min(report.bestRows, int(blocks.size()));
        log(QStringLiteral("%1: %2 rows after %3 s%4")
                .arg(name).arg(blocks.size()).arg(clock.elapsed(), 0, 'f', 1).arg(kept ? QStringLiteral(", stored") : QString()));
    };

    const std::vector<std::uint32_t> complete = cover.complete(request, start, stop);
    report.startRows = int(complete.size());
    report.bestRows = haveStored ? int(stored.size()) : report.startRows;
    log(QStringLiteral("%1: %2 sets of %3 drawn positions, start %4 rows, stored %5")
            .arg(name).arg(problem.targetCount()).arg(key.match).arg(report.startRows)
            .arg(haveStored ? QString::number(stored.size()) : QStringLiteral("none")));
    if (!haveStored || complete.size() < stored.size())
        keep(complete);
    cover.descend(complete, keep, stop);
    report.seconds = clock.elapsed();
    return report;
}

} // namespace quorbel
