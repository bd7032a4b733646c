#pragma once

#include <QLatin1String>
#include <QRect>

namespace quorbel {

// A form's child at its fixed place, named for tests.
template <typename Widget>
Widget *place(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace quorbel
