#pragma once

#include <array>
#include <cstdint>

namespace quorbel {

// Seven distinct lottery numbers from 1 to 40 in ascending order: a draw or a bet.
using SevenNumbers = std::array<int, 7>;

// The figures the conditions look at, each from its definition on the seven numbers.
int NumberSum(const SevenNumbers &numbers);          // 和值: the sum
int OddCount(const SevenNumbers &numbers);           // 奇数个数
int BigCount(const SevenNumbers &numbers);           // 大号个数: numbers above 20
int ConsecutivePairs(const SevenNumbers &numbers);   // 连号: neighbouring pairs (5 6 7 has two)
std::array<int, 3> ZoneCounts(const SevenNumbers &numbers); // 区间: in 1-13, 14-26, 27-40
int AcValue(const SevenNumbers &numbers);            // AC 值: distinct positive differences minus 6
int SameTailCount(const SevenNumbers &numbers);      // 同尾: largest count sharing a last digit
int PrimeCount(const SevenNumbers &numbers);         // 质数个数 (1 is not prime)

bool IsPrimeNumber(int number);

// Zone of a number: 0 for 1-13, 1 for 14-26, 2 for 27-40.
int ZoneOf(int number);

// All figures at once, as the condition check reads them.
struct DrawFigures
{
    int sum = 0;
    int odd = 0;
    int big = 0;
    int consecutive = 0;
    std::array<int, 3> zones{};
    int ac = 0;
    int tail = 0;
    int primes = 0;
};

DrawFigures FiguresOf(const SevenNumbers &numbers);

// The numbers as a mask over 1..40 (bit x for number x).
std::uint64_t NumberMask(const SevenNumbers &numbers);

} // namespace quorbel
