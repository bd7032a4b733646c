/*
 * Measures and pads strings for fixed-pitch columns. Each code unit at or above U+2E80 counts as
 * two places, and every other unit as one.
 */
#include "wheel/design/TextColumns.h"

#include <algorithm>

namespace quorbel {

int TextWidth(const QString &text)
{
    int used = 0;
    for (QChar c : text)
        used += c.unicode() >= 0x2E80 ? 2 : 1;
    return used;
}

QString PadToWidth(const QString &text, int width)
{
    // Text already wider than width comes back unchanged, not cut.
    return text + QString(std::max(0, width - TextWidth(text)), QLatin1Char(' '));
}

QString PadLeftToWidth(const QString &text, int width)
{
    return QString(std::max(0, width - TextWidth(text)), QLatin1Char(' ')) + text;
}

} // namespace quorbel
