#pragma once

#include "wheel/history/PrizeTier.h"

#include <QString>

#include <optional>

namespace quorbel {

// A bet costs 2 元.
constexpr qint64 kBetCost = 2;

// The amount of each tier in 元. The top three depend on the pool and the sales of the
// draw, so the player enters them or leaves them unknown; the lower four are fixed
// amounts (200, 50, 10 and 5 元 unless the player changes them).
struct PrizeSettings
{
    PerTier<std::optional<qint64>> amounts{std::nullopt, std::nullopt, std::nullopt, 200, 50, 10, 5};

    const std::optional<qint64> &amount(PrizeTier tier) const { return amounts[std::size_t(tier)]; }
    std::optional<qint64> &amount(PrizeTier tier) { return amounts[std::size_t(tier)]; }

    friend bool operator==(const PrizeSettings &a, const PrizeSettings &b) { return a.amounts == b.amounts; }
};

// Reads the amounts as the command line and the settings store write them: seven
// amounts in tier order (一等奖 first), or only the top three with the lower four at
// their defaults; separated by blanks, commas or "/"; "?" for an amount not known.
// "5000000 ? 3000" and "? ? ? 200 50 10 5" are both fine. Raises AppError with the
// reason in Chinese: another count, a word that is no amount, a lower tier left unknown.
PrizeSettings ParsePrizeSettings(const QString &text);

// The seven amounts in the syntax ParsePrizeSettings reads: "? ? 3000 200 50 10 5".
QString PrizeSettingsSyntax(const PrizeSettings &settings);

// For players: "一等奖 未定，二等奖 未定，三等奖 3000 元，四等奖 200 元，…".
QString PrizeSettingsText(const PrizeSettings &settings);

} // namespace quorbel
