#pragma once

#include <chrono>
#include <ctime>

namespace quorbel {

// The time a search may take, from its start: wall-clock time (what a player waits), or
// the CPU time of the searching thread (what "so many seconds on one core" means on a
// machine that is busy with other work, for benchmarks).
class SearchBudget
{
public:
    enum class Clock
    {
        Wall,
        ThreadCpu,
    };

    explicit SearchBudget(double seconds = 1e18, Clock clock = Clock::Wall)
        : m_seconds(seconds), m_clock(clock), m_start(now())
    {
    }

    double elapsed() const { return now() - m_start; }
    bool over() const { return elapsed() >= m_seconds; }
    double seconds() const { return m_seconds; }

private:
    double now() const
    {
        if (m_clock == Clock::ThreadCpu) {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    double m_seconds;
    Clock m_clock;
    double m_start;
};

} // namespace quorbel
