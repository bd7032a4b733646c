/*
 * Keeps the prize amounts as one string in the user's settings store. PrizeSettingsSyntax writes
 * it and ParsePrizeSettings reads it back; an empty or unreadable value gives the default
 * PrizeSettings rather than an error.
 */
#include "wheel/history/PrizeSettingsStore.h"

#include "homepage/UserRegistry.h"
#include "platform/AppError.h"

namespace quorbel {

namespace {

const QString kKey = QStringLiteral("HKEY_CURRENT_USER/Software/Quorbel");
const QString kValue = QStringLiteral("Prizes");

} // namespace

PrizeSettings LoadPrizeSettings()
{
    const QString stored = ReadUserRegistryString(kKey, kValue);
    if (stored.isEmpty())
        return {};
    try {
        return ParsePrizeSettings(stored);
    } catch (const AppError &) {
        return {}; // edited by hand beyond reading: the defaults
    }
}

void SavePrizeSettings(const PrizeSettings &settings)
{
    WriteUserRegistryString(kKey, kValue, PrizeSettingsSyntax(settings));
}

} // namespace quorbel
