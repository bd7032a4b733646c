#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorbel {

// A set of indexes below a bound with insertion, removal and a uniform draw in constant
// time: the members in a list (in no particular order) and each member's place in it.
class IndexSet
{
public:
    // Empties the set for indexes below `bound`.
    void reset(std::size_t bound)
    {
        m_place.assign(bound, -1);
        m_members.clear();
    }
    void insert(std::uint32_t index)
    {
        m_place[index] = std::int32_t(m_members.size());
        m_members.push_back(index);
    }
    void erase(std::uint32_t index)
    {
        const std::size_t place = std::size_t(m_place[index]);
        m_members[place] = m_members.back();
        m_place[m_members[place]] = std::int32_t(place);
        m_members.pop_back();
        m_place[index] = -1;
    }
    bool empty() const { return m_members.empty(); }
    std::size_t size() const { return m_members.size(); }
    std::uint32_t operator[](std::size_t place) const { return m_members[place]; }
    std::vector<std::uint32_t>::const_iterator begin() const { return m_members.begin(); }
    std::vector<std::uint32_t>::const_iterator end() const { return m_members.end(); }

private:
    std::vector<std::int32_t> m_place;     // by index: place in m_members, or -1
    std::vector<std::uint32_t> m_members;
};

} // namespace quorbel
