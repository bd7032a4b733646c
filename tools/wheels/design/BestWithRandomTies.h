#pragma once

#include "design/Xoshiro.h"

#include <cstdint>

namespace quorbel {

// The candidate of highest score among those offered, each of a tie kept with equal chance
// (reservoir sampling over the tied ones), so that a search does not favour the first.
template <class Item, class Score>
class BestWithRandomTies
{
public:
    explicit BestWithRandomTies(Xoshiro256 &random)
        : m_random(random)
    {
    }

    void offer(const Item &item, Score score)
    {
        if (m_ties == 0 || score > m_score) {
            m_item = item;
            m_score = score;
            m_ties = 1;
        } else if (score == m_score && m_random.below(++m_ties) == 0) {
            m_item = item;
        }
    }
    bool empty() const { return m_ties == 0; }
    const Item &item() const { return m_item; }
    Score score() const { return m_score; }

private:
    Xoshiro256 &m_random;
    Item m_item{};
    Score m_score{};
    std::uint32_t m_ties = 0;
};

} // namespace quorbel
