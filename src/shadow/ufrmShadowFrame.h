#pragma once

#include "shadow/ShadowImage.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QtAttachedForm;

// What the window system says about the form's native window, one per
// platform: on X11 what the server reports of the form's frame, on Windows
// the form's own messages.
class NativeFormWatcher;
struct NativeFormWatcherDelete
{
    void operator()(NativeFormWatcher *watcher) const;
};

// The drop shadow of a borderless form: a separate top-level window 16 pixels
// larger than the form on every side, directly behind it in the stacking order,
// showing the form's blurred silhouette with per-pixel alpha. It is never
// activated, never takes the focus, lets clicks through to the windows beneath
// and has no taskbar entry.
//
// It follows the form through an event filter that passes every event on:
// after the form (and every filter installed before) has handled a move,
// resize, show, hide or state change, the shadow looks at the form again. On
// X11 it follows what the X server reports, since a window manager moves and
// restacks the form's frame, switches desktops and iconifies without telling
// Qt: the frame's moves place the shadow at once, each in one request sent
// without waiting for an answer; a restack puts it back directly behind the
// form; the window manager's state and desktop decide whether it shows; the
// compositing manager coming or going decides whether its pixels show. On
// Windows it is a layered window kept directly below the form, restacked
// whenever the form's place in the stacking order changes. A move draws
// nothing; the image is rebuilt only when the form's size or
// transparent colour changed.
class TFormShadow : public QWidget
{
    Q_OBJECT
    friend struct ShadowProbe; // tests count placements and look at the image

public:
    // The owner is the component owner of the form's call; it frees nothing:
    // the form that attached the shadow frees it.
    explicit TFormShadow(QObject *owner);
    ~TFormShadow() override;

    // Follows AForm from now on, or nothing when AForm is null.
    void Attach(QWidget *AForm);
    // Whether the attached form is shown; the form tells its shadow.
    void SetShowing(bool Value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void WatchForm();
    void FormRestacked();
    void FormMovedOnServer();
    void PostUpdate();
    void RequestUpdate();
    void FormPosChanging();
    void FormPosChanged();
    void BuildShadow();
    void UpdateLayer();
    bool FormStateNormal() const;
    bool FormMaximized() const;
    bool FormShowsNormally() const;

    // The placements of the shadow window.
    void HideBehindForm();
    void PlaceBehindForm();
    bool PlaceThroughWindowSystem(const QPoint &corner, bool resized);
    bool FormViewable() const;
    void PlaceFromServer();
    void PlaceAtServerCorner(const QPoint &corner);
    void ShowOrHide(bool show);
    void KeepBelowForm();
    void MatchCompositing();

    QPointer<QWidget> FForm;
    bool FFormShown = false;
    int FShadowOffset = 0;
    bool FHooked = false;        // the event filter sits on FForm
    bool FUpdatePosted = false;  // a look at the form is due once the event loop runs
    std::unique_ptr<NativeFormWatcher, NativeFormWatcherDelete> FWatcher; // the form's window, once it has one
    quorbel::ShadowImage FImage;
    std::unique_ptr<QtAttachedForm> FFormView;

    std::optional<bool> FCompositorOverride; // tests decide instead of the X server
    int FPlacements = 0;
    int FLayerUpdates = 0;
    int FPaints = 0;
};
