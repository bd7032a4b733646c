#include "shadow/ufrmShadowFrame.h"

#include "shadow/QtAttachedForm.h"
#include "shadow/X11Stacking.h"

using namespace quorbel;

// On X11 the watcher is what the server reports of the form's frame.
class NativeFormWatcher : public X11Stacking::FormWatcher
{
public:
    using FormWatcher::FormWatcher;
};

void NativeFormWatcherDelete::operator()(NativeFormWatcher *watcher) const
{
    delete watcher;
}

// On X11 the server says where the form's frame is, whether the window manager
// shows it, and whether anything came between the form and its shadow.
void TFormShadow::WatchForm()
{
    const WId form = FForm ? FForm->internalWinId() : 0;
    if (!form || !X11Stacking::Available())
        return;
    const WId shadow = winId();
    if (FWatcher && FWatcher->Upper() == form && FWatcher->Lower() == shadow)
        return;
    X11Stacking::FormWatcher::Reports reports;
    reports.restacked = [this] { FormRestacked(); };
    reports.moved = [this] { FormMovedOnServer(); };
    reports.viewChanged = [this] { PostUpdate(); };
    reports.compositorChanged = [this] {
        if (isVisible())
            MatchCompositing();
    };
    FWatcher.reset(new NativeFormWatcher(shadow, form, std::move(reports)));
}

void TFormShadow::FormRestacked()
{
    KeepBelowForm();
}

// Every step of a move, whoever makes it: the window manager dragging the
// frame tells Qt nothing until the drag ends.
void TFormShadow::FormMovedOnServer()
{
    if (FForm && FImage.Bitmap().Width() > 0)
        PlaceFromServer();
}

bool TFormShadow::FormViewable() const
{
    return !FWatcher || FWatcher->FormViewable();
}

// Where Qt put the form, sent at once: the server's report of the move then
// finds the shadow there already.
bool TFormShadow::PlaceThroughWindowSystem(const QPoint &corner, bool resized)
{
    if (!FWatcher)
        return false;
    if (resized)
        FWatcher->ForgetPlacement();
    PlaceAtServerCorner(corner * FForm->devicePixelRatioF());
    return true;
}

// From where the server last said the form is.
void TFormShadow::PlaceFromServer()
{
    PlaceAtServerCorner(FFormView->HasBorder() ? FWatcher->TopGeometry().topLeft() : FWatcher->FormOrigin());
}

// The corner of the form's window in the server's pixels: the margin and the
// image grow with the scale factor. Asked again for the same place, it sends
// nothing.
void TFormShadow::PlaceAtServerCorner(const QPoint &corner)
{
    ++FPlacements;
    const qreal ratio = FForm->devicePixelRatioF();
    const int margin = qRound((ShadowImage::Margin - FShadowOffset) * ratio);
    const ShadowBitmap &bitmap = FImage.Bitmap();
    const QSize size = bitmap.Width() > 0 ? QSize(qRound(bitmap.Width() * ratio), qRound(bitmap.Height() * ratio))
                                          : QSize(qRound(width() * ratio), qRound(height() * ratio));
    FWatcher->PlaceLower(QRect(corner - QPoint(margin, margin), size));
}

// Directly below the form's window, never above it.
void TFormShadow::KeepBelowForm()
{
    if (FWatcher)
        FWatcher->PlaceLowerBelowUpper();
    else if (const WId form = FForm->internalWinId())
        X11Stacking::PlaceBelow(winId(), form);
}

// Without a compositing manager an X server shows translucent pixels opaque: the
// shadow would be a black box. It then keeps its place but shows no pixel. A
// Wayland session composites its X11 windows itself.
void TFormShadow::MatchCompositing()
{
    if (!X11Stacking::Available())
        return;
    const bool running = FWatcher ? FWatcher->Composited() : X11Stacking::CompositorRunning();
    const bool composited =
        FCompositorOverride ? *FCompositorOverride : running || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (composited && !mask().isEmpty()) {
        clearMask();
        update();
    } else if (!composited && mask().isEmpty()) {
        setMask(QRegion(-1, -1, 1, 1));
    }
}
