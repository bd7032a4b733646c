#pragma once

#include "wheel/guarantee/DrawFigures.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <cstdint>

namespace quorbel {

// One past draw: its issue number (期号) and date when the record gives them, the seven
// basic numbers ascending and the special number (0 when the record has none).
struct HistoryDraw
{
    QString issue; // digits only, as written ("2024001"); empty when not given
    QDate date;    // invalid when not given
    SevenNumbers numbers{};
    int special = 0;

    std::uint64_t mask() const { return NumberMask(numbers); }

    friend bool operator==(const HistoryDraw &a, const HistoryDraw &b)
    {
        return a.issue == b.issue && a.date == b.date && a.numbers == b.numbers && a.special == b.special;
    }
};

// Draws in the order they were drawn, the oldest first.
using DrawHistory = QVector<HistoryDraw>;

} // namespace quorbel
