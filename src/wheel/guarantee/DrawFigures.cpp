/*
 * Computes the figures each condition looks at from seven ascending numbers, one function per
 * figure. FiguresOf gathers them into one DrawFigures, taking the AC value from a bit mask of
 * differences instead of a set.
 */
#include "wheel/guarantee/DrawFigures.h"

#include "wheel/design/Combinatorics.h"

#include <algorithm>
#include <set>

namespace quorbel {

int NumberSum(const SevenNumbers &numbers)
{
    int sum = 0;
    for (int x : numbers)
        sum += x;
    return sum;
}

int OddCount(const SevenNumbers &numbers)
{
    return int(std::count_if(numbers.begin(), numbers.end(), [](int x) { return x % 2 == 1; }));
}

int BigCount(const SevenNumbers &numbers)
{
    return int(std::count_if(numbers.begin(), numbers.end(), [](int x) { return x > 20; }));
}

int ConsecutivePairs(const SevenNumbers &numbers)
{
    int pairs = 0;
    // Only neighbours in the array are compared, so the count needs ascending numbers: 5 6 7 gives
    // two pairs.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        pairs += numbers[i] == numbers[i - 1] + 1;
    return pairs;
}

int ZoneOf(int number)
{
    // Bounds are inclusive: 13 lands in zone 0, 14 in zone 1, 27 in zone 2.
    return number <= 13 ? 0 : number <= 26 ? 1 : 2;
}

std::array<int, 3> ZoneCounts(const SevenNumbers &numbers)
{
    std::array<int, 3> counts{};
    for (int x : numbers)
        ++counts[std::size_t(ZoneOf(x))];
    return counts;
}

int AcValue(const SevenNumbers &numbers)
{
    std::set<int> differences;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            differences.insert(numbers[j] - numbers[i]);
    // Seven numbers make 21 differences; 1 2 3 4 5 6 7 has only 1..6 distinct, so its AC value is
    // 6 - 6 = 0.
    return int(differences.size()) - (int(numbers.size()) - 1);
}

int SameTailCount(const SevenNumbers &numbers)
{
    std::array<int, 10> counts{};
    // 10, 20, 30 and 40 all share tail 0; 3 13 23 gives 3.
    for (int x : numbers)
        ++counts[std::size_t(x % 10)];
    return *std::max_element(counts.begin(), counts.end());
}

bool IsPrimeNumber(int number)
{
    if (number < 2)
        return false;
    for (int d = 2; d * d <= number; ++d)
        if (number % d == 0)
            return false;
    return true;
}

int PrimeCount(const SevenNumbers &numbers)
{
    return int(std::count_if(numbers.begin(), numbers.end(), IsPrimeNumber));
}

DrawFigures FiguresOf(const SevenNumbers &numbers)
{
    DrawFigures figures;
    figures.sum = NumberSum(numbers);
    figures.odd = OddCount(numbers);
    figures.big = BigCount(numbers);
    figures.consecutive = ConsecutivePairs(numbers);
    figures.zones = ZoneCounts(numbers);
    figures.tail = SameTailCount(numbers);
    figures.primes = PrimeCount(numbers);
    // The differences as bits, without a set: with bit 41 - y for each earlier y, shifting
    // right by 41 - x leaves bit x - y.
    std::uint64_t reflected = 0, differences = 0;
    for (int x : numbers) {
        // For ascending distinct numbers every earlier y is below x, so no bit is lost: y = 3, x =
        // 7 moves bit 38 right by 34 to bit 4.
        differences |= reflected >> (41 - x);
        reflected |= std::uint64_t(1) << (41 - x);
    }
    figures.ac = PopCount64(differences) - int(numbers.size() - 1);
    return figures;
}

std::uint64_t NumberMask(const SevenNumbers &numbers)
{
    std::uint64_t mask = 0;
    for (int x : numbers)
        mask |= std::uint64_t(1) << x;
    return mask;
}

} // namespace quorbel
