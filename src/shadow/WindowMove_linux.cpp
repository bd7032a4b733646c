#include "shadow/WindowMove.h"

#include "shadow/X11Stacking.h"
#include "shadow/X11WindowMove.h"

#include <QWindow>

namespace WindowMove {

bool Start(QWindow *window, Qt::MouseButton button, const QPointF &globalPosition)
{
    // On X11 the window manager is told which button holds the move (Qt's own
    // request always names the left one, and the manager would wait for its
    // release); on Wayland the compositor ends the move when the button that
    // started it is released.
    return X11WindowMove::Start(window, button, globalPosition) ||
           (!X11Stacking::Available() && window->startSystemMove());
}

} // namespace WindowMove
