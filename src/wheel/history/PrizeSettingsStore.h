#pragma once

#include "wheel/history/PrizeSettings.h"

namespace quorbel {

// The prize amounts kept between runs in the user's settings store, under
// "HKEY_CURRENT_USER/Software/Quorbel", value "Prizes", in the syntax of
// PrizeSettingsSyntax.

// The stored amounts; the defaults when none are stored or what is stored does not read.
PrizeSettings LoadPrizeSettings();

// Raises AppError when the store cannot be written.
void SavePrizeSettings(const PrizeSettings &settings);

} // namespace quorbel
