#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/SortivoGS.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace quorbel {

// Building a wheel on the spot for any selection of 8 to 25 numbers, with bankers, any
// guarantee of the menu and conditions, used the filter way or the proven way. The
// result is always proven by the core's exhaustive check (MeasureBetCoverage) before it
// is returned: a failed proof raises AppError and is a bug, never a result.

// The local search after the start: chosen by the problem (Automatic: the tabu search where
// WheelProblem lists what each block keeps, else the weighting search), or the weighting
// search alone (benchmarks compare them).
enum class WheelSearchMethod
{
    Automatic,
    Weighting,
};

struct WheelBuildOptions
{
    WheelRequest request;
    double seconds = 3.0;        // budget of the search; the proof comes on top
    bool cpuSeconds = false;     // count the budget in the worker's CPU time instead of
                                 // wall-clock time (benchmarks on a busy machine)
    std::uint64_t seed = 1;
    TGSList formulas;            // the shipped formulas ("GS.spt" as read) to start from
    std::int64_t maxSteps = 0;   // > 0: at most this many search steps (repeatable runs)
    WheelSearchMethod method = WheelSearchMethod::Automatic;
};

// Reported from the worker while it searches: the smallest wheel found so far.
struct WheelBuildProgress
{
    int bestBets = 0;
    double seconds = 0.0;        // since the start
    double budget = 0.0;         // the options' seconds
};

struct WheelBuildResult
{
    bool cancelled = false;      // cancelled: nothing else is set
    QVector<TBet> bets;          // the bets to list, each ascending
    int wheelBets = 0;           // bets of the wheel; in the filter way, before the filter
    QString promise;             // what the bets promise, for the player (PromiseText or
                                 // FilterStatementText)
    BetCoverage coverage;        // the proof (filter way: the measure of the bets left)
    QString seedSource;          // the shipped formula the search started from, or empty
    bool shippedAsIs = false;    // the shipped formula was the wheel, no search was needed
    int startBets = 0;           // bets of the first complete wheel (seed completed greedily)
    std::int64_t steps = 0;      // search steps made
    double seconds = 0.0;
};

using WheelProgressCallback = std::function<void(const WheelBuildProgress &)>;

// Why the proven way is not offered for the request, or nothing when it is: for m < 7
// with conditions the targets are the passing draws that meet the selection in m numbers,
// which can be too many to work out in a few seconds; then only the filter way is offered.
std::optional<QString> ProvenWayUnavailable(const WheelRequest &request);

// Builds the wheel on the calling thread. Raises WheelInputError (Chinese, for the
// player) for bad input: ValidateWheelRequest's reasons, a condition set no draw passes,
// the proven way where it is unavailable, a guarantee that cannot hold under the
// conditions. `progress` is called on the calling thread with each smaller wheel found;
// `cancel` stops the work at the next check and returns a result marked cancelled.
WheelBuildResult BuildWheel(const WheelBuildOptions &options, const WheelProgressCallback &progress = {},
                            const std::atomic<bool> *cancel = nullptr);

// BuildWheel on a worker thread of its own, started at construction. The progress
// callback runs on the worker thread (a window forwards it to its own thread, for
// example with QMetaObject::invokeMethod). Destroying the job cancels and joins it.
class WheelBuildJob
{
public:
    WheelBuildJob(WheelBuildOptions options, WheelProgressCallback progress = {});
    ~WheelBuildJob();
    WheelBuildJob(const WheelBuildJob &) = delete;
    WheelBuildJob &operator=(const WheelBuildJob &) = delete;

    void cancel() { m_cancel = true; }
    // Whether the result is ready (wait() then returns at once).
    bool finished() const;
    // Waits at most so long for the result to be ready; whether it is.
    bool waitFor(std::chrono::milliseconds timeout) const;
    // Waits for the result; rethrows what BuildWheel raised. Call once.
    WheelBuildResult wait();

private:
    std::atomic<bool> m_cancel{false};
    std::future<WheelBuildResult> m_result;
    std::thread m_thread;
};

} // namespace quorbel
