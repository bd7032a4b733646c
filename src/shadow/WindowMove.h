#pragma once

#include <QPointF>
#include <Qt>

class QWindow;

// Hands the move of a borderless top-level window to the window system, as a
// grab of its title bar with `button` would: the window follows the pointer
// until that same button is released.
namespace WindowMove {

// False when the window system cannot move the window here: the caller then
// moves it itself.
bool Start(QWindow *window, Qt::MouseButton button, const QPointF &globalPosition);

} // namespace WindowMove
