#pragma once

#include <QString>

namespace quorbel {

// Columns of text for a fixed-pitch face in which a CJK character takes two
// places (a terminal, the table font of the dialogs).
int TextWidth(const QString &text);

// Pads text on the right to `width` places.
QString PadToWidth(const QString &text, int width);

// Pads text on the left to `width` places: a right-aligned column.
QString PadLeftToWidth(const QString &text, int width);

} // namespace quorbel
