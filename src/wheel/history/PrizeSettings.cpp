/*
 * Turns the player's text of prize amounts into PrizeSettings and back. ParsePrizeSettings splits
 * on separators, checks the word count and each word, and starts from the default settings, so a
 * three-word text keeps the default lower amounts. PrizeSettingsSyntax writes all seven amounts in
 * the form the parser reads, so its text reads back to the same settings. PrizeSettingsText is the
 * display form for players.
 */
#include "wheel/history/PrizeSettings.h"

#include "platform/AppError.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorbel {

namespace {

constexpr int kPoolTiers = 3; // 一等奖 to 三等奖: their amounts depend on the pool

const QString kUnknown = QStringLiteral("?");

} // namespace

PrizeSettings ParsePrizeSettings(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,，/、]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    if (words.size() != kPrizeTierCount && words.size() != kPoolTiers)
        throw AppError(QStringLiteral("奖金应为 7 个（一等奖到七等奖）或 3 个（一等奖到三等奖），现有 %1 个")
                           .arg(words.size()));
    PrizeSettings settings;
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        const PrizeTier tier = TierAt(i);
        // Both the ASCII and the full-width question mark mean unknown. Only the first three
        // positions may hold one, so in a three-word text every word may.
        if (word == kUnknown || word == QStringLiteral("？")) {
            if (i >= kPoolTiers)
                throw AppError(QStringLiteral("%1的奖金是固定的，不能不填").arg(TierName(tier)));
            settings.amount(tier).reset();
            continue;
        }
        bool ok = false;
        // The first-character check refuses a sign that toLongLong accepts: "+5" parses as 5 but
        // is rejected.
        const qint64 amount = word.toLongLong(&ok);
        // Up to a hundred thousand million 元: far beyond any prize, far below overflow.
        if (!ok || amount < 0 || amount > Q_INT64_C(100000000000) || !word.front().isDigit())
            throw AppError(QStringLiteral("%1的奖金“%2”不是金额").arg(TierName(tier), word));
        settings.amount(tier) = amount;
    }
    return settings;
}

QString PrizeSettingsSyntax(const PrizeSettings &settings)
{
    QStringList words;
    for (const std::optional<qint64> &amount : settings.amounts)
        words << (amount ? QString::number(*amount) : kUnknown);
    return words.join(QLatin1Char(' '));
}

QString PrizeSettingsText(const PrizeSettings &settings)
{
    QStringList parts;
    for (int i = 0; i < kPrizeTierCount; ++i) {
        const std::optional<qint64> &amount = settings.amounts[std::size_t(i)];
        parts << TierName(TierAt(i)) + (amount ? QStringLiteral(" %1 元").arg(*amount) : QStringLiteral(" 未定"));
    }
    return parts.join(QStringLiteral("，"));
}

} // namespace quorbel
