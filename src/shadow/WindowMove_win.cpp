#include "shadow/WindowMove.h"

#include <QGuiApplication>
#include <QWindow>

#include <windows.h>

namespace WindowMove {

bool Start(QWindow *window, Qt::MouseButton button, const QPointF &globalPosition)
{
    Q_UNUSED(button);
    Q_UNUSED(globalPosition);
    // Only Qt's Windows platform has real windows: elsewhere (offscreen) the
    // caller drags by hand.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    if (!hwnd)
        return false;
    // The system's own move loop, as from the title bar: it tracks the
    // pointer until the buttons are released, whichever one started it.
    ::ReleaseCapture();
    ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    return true;
}

} // namespace WindowMove
