#include "shadow/ufrmShadowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

// The form's own messages: a change of its place in the stacking order (an
// activation, another program's window raised or lowered with it) puts the
// shadow back directly below it. Qt reports moves, sizes and visibility
// itself; it has no event for the stacking order.
class NativeFormWatcher : public QAbstractNativeEventFilter
{
public:
    NativeFormWatcher(HWND form, std::function<void()> restacked)
        : FFormWindow(form), FRestacked(std::move(restacked))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~NativeFormWatcher() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    HWND Form() const { return FFormWindow; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->hwnd == FFormWindow && msg->message == WM_WINDOWPOSCHANGED) {
            const auto *pos = reinterpret_cast<const WINDOWPOS *>(msg->lParam);
            if (!(pos->flags & SWP_NOZORDER))
                FRestacked();
        }
        return false; // the form handles every message as before
    }

private:
    HWND FFormWindow;
    std::function<void()> FRestacked;
};

void NativeFormWatcherDelete::operator()(NativeFormWatcher *watcher) const
{
    delete watcher;
}

void TFormShadow::WatchForm()
{
    const auto form = reinterpret_cast<HWND>(FForm ? FForm->internalWinId() : 0);
    if (!form || (FWatcher && FWatcher->Form() == form))
        return;
    FWatcher.reset(new NativeFormWatcher(form, [this] { PostUpdate(); }));
}

bool TFormShadow::FormViewable() const
{
    return true;
}

// Qt places the layered window where the form asks; nothing goes past it.
bool TFormShadow::PlaceThroughWindowSystem(const QPoint &, bool)
{
    return false;
}

// Directly below the form's window, never above it, never activated.
void TFormShadow::KeepBelowForm()
{
    const auto form = reinterpret_cast<HWND>(FForm->internalWinId());
    if (!form)
        return;
    const auto shadow = reinterpret_cast<HWND>(winId());
    if (::GetWindow(form, GW_HWNDNEXT) == shadow)
        return; // already there: no message, no loop with the form's report
    ::SetWindowPos(shadow, form, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

// Windows composes layered windows itself: the shadow's pixels always blend.
void TFormShadow::MatchCompositing()
{
}
