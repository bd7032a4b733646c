#include "shadow/ufrmShadowFrame.h"

#include "shadow/QtAttachedForm.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

using namespace quorbel;

namespace {

// The image's bytes are blue, green, red, alpha: ARGB32 on a little-endian machine.
QImage ImageOf(const ShadowBitmap &bitmap)
{
    const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                      QImage::Format_ARGB32_Premultiplied);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    return QImage(view.constBits(), view.width(), view.height(), view.bytesPerLine(),
                  QImage::Format_RGBA8888_Premultiplied)
        .rgbSwapped()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
#else
    return view;
#endif
}

} // namespace

TFormShadow::TFormShadow(QObject *owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint)
{
    Q_UNUSED(owner);
    setObjectName(QStringLiteral("FormShadow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    FImage.SetLayerUpdate([this] { UpdateLayer(); });
}

TFormShadow::~TFormShadow()
{
    Attach(nullptr);
}

void TFormShadow::Attach(QWidget *AForm)
{
    if (AForm == FForm)
        return;
    if (FForm && FHooked)
        FForm->removeEventFilter(this);
    FWatcher.reset();
    // A form that went away while attached took the filter with it.
    FHooked = false;
    FForm = AForm;
    FFormView.reset(AForm ? new QtAttachedForm(AForm) : nullptr);
    if (AForm) {
        AForm->installEventFilter(this);
        FHooked = true;
        WatchForm();
    }
    FImage.FormAttached(FFormView.get());
    RequestUpdate();
}

void TFormShadow::SetShowing(bool Value)
{
    if (Value == FFormShown)
        return;
    FFormShown = Value;
    RequestUpdate();
}

// A position change without a change: the shadow rechecks everything.
void TFormShadow::RequestUpdate()
{
    if (!FForm || !FForm->testAttribute(Qt::WA_WState_Created))
        return;
    FormPosChanging();
    FormPosChanged();
}

// Once the event that asked for it has gone through the form and every
// filter, however many asked meanwhile.
void TFormShadow::PostUpdate()
{
    if (FUpdatePosted)
        return;
    FUpdatePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FUpdatePosted = false;
            if (!FForm) // the form was freed: its shadow goes with it
                hide();
            RequestUpdate();
        },
        Qt::QueuedConnection);
}

bool TFormShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FForm && FForm) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            PostUpdate();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event); // never takes the event away
}

void TFormShadow::FormPosChanging()
{
    if (!FormShowsNormally())
        HideBehindForm();
}

void TFormShadow::FormPosChanged()
{
    WatchForm(); // the form's window may be new
    if (!FormMaximized())
        BuildShadow();
    PlaceBehindForm();
    ShowOrHide(FFormShown && FormShowsNormally() && FormViewable());
}

void TFormShadow::BuildShadow()
{
    FImage.BuildShadow(FForm ? FFormView.get() : nullptr, FFormShown);
}

// The new image goes to the window.
void TFormShadow::UpdateLayer()
{
    ++FLayerUpdates;
    winId();
    update();
}

bool TFormShadow::FormStateNormal() const
{
    return !(FForm->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool TFormShadow::FormMaximized() const
{
    return FForm->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// A form that hides without having said so first (one being freed, say) must
// not keep its shadow.
bool TFormShadow::FormShowsNormally() const
{
    return FormStateNormal() && FForm->isVisible();
}

void TFormShadow::HideBehindForm()
{
    hide();
    KeepBelowForm();
}

void TFormShadow::PlaceBehindForm()
{
    const ShadowBitmap &bitmap = FImage.Bitmap();
    bool resized = false;
    if (bitmap.Width() > 0 && bitmap.Height() > 0 && size() != QSize(bitmap.Width(), bitmap.Height())) {
        resize(bitmap.Width(), bitmap.Height()); // Qt's window follows the image's size
        resized = true;
    }
    const QPoint corner(FFormView->Left(), FFormView->Top());
    if (PlaceThroughWindowSystem(corner, resized))
        return;
    ++FPlacements;
    move(corner + QPoint(FShadowOffset - ShadowImage::Margin, FShadowOffset - ShadowImage::Margin));
    KeepBelowForm();
}

void TFormShadow::ShowOrHide(bool show)
{
    if (!show) {
        hide();
        return;
    }
    if (!isVisible()) {
        MatchCompositing();
        this->show();
        // Qt raised it: back below the form, after Qt's request, instead of
        // once the server's report of the raise comes in (Qt may drop it for
        // a later report about the same window).
        KeepBelowForm();
    }
}

void TFormShadow::paintEvent(QPaintEvent *)
{
    ++FPaints;
    const ShadowBitmap &bitmap = FImage.Bitmap();
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(FImage.Blend().SourceConstantAlpha / 255.0);
    // At a scale factor other than 1 the image is stretched to the window's
    // device pixels: smoothly, or the soft edge would come out in steps.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, bitmap.Width(), bitmap.Height()), ImageOf(bitmap));
}
