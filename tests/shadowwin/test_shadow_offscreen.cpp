// The shadow window without X11 (the platform the other widget tests use):
// it follows the form and draws only when the form's size changes.
#include "app/UnitSortivo.h"
#include "platform/MessageBoxes.h"
#include "shadow/ufrmShadowFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

struct ShadowProbe
{
    static int placements(const TFormShadow &s) { return s.FPlacements; }
    static int layerUpdates(const TFormShadow &s) { return s.FLayerUpdates; }
};

// A borderless 630 x 460 form, shown, whose shadow was told it shows.
struct ShownForm
{
    QWidget form{nullptr, Qt::Window | Qt::FramelessWindowHint};
    TFormShadow shadow{qApp};

    ShownForm()
    {
        form.setFixedSize(630, 460);
        shadow.Attach(&form);
        shadow.SetShowing(true);
        form.show();
    }
};

class ShadowOffscreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheFormWithoutTheWindowSystem()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        ShownForm shown;
        QWidget &form = shown.form;
        TFormShadow &shadow = shown.shadow;
        QTRY_VERIFY(shadow.isVisible()); // once the form has handled its show
        QCOMPARE(ShadowProbe::layerUpdates(shadow), 1);

        const int placements = ShadowProbe::placements(shadow);
        form.move(240, 219);
        QTRY_COMPARE(shadow.geometry(), QRect(224, 203, 662, 492));
        QCOMPARE(ShadowProbe::placements(shadow), placements + 1);
        QCOMPARE(ShadowProbe::layerUpdates(shadow), 1);

        form.setFixedSize(300, 200);
        QTRY_COMPARE(shadow.geometry(), QRect(224, 203, 332, 232));
        QCOMPARE(ShadowProbe::layerUpdates(shadow), 2);
    }

    // At a scale factor other than 1 (this test runs at 1.5 and 2 too) the soft
    // edge stays soft: the image is stretched smoothly to the device pixels, so
    // neighbouring device pixels across the fringe differ, where a stretch by
    // repetition would give equal pairs.
    void staysSoftAtEveryScaleFactor()
    {
        ShownForm shown;
        TFormShadow &shadow = shown.shadow;
        QTRY_VERIFY(shadow.isVisible());
        const qreal ratio = shadow.devicePixelRatioF();
        // The runs at other factors say which one they asked Qt for: a factor
        // that did not take effect would pass through the ratio-1 checks below.
        const QByteArray expected = qgetenv("QUORBEL_EXPECTED_SCALE_FACTOR");
        QCOMPARE(ratio, expected.isEmpty() ? 1.0 : expected.toDouble());
        const QImage shot = shadow.grab().toImage();
        QCOMPARE(shot.size(), QSize(qRound(662 * ratio), qRound(492 * ratio)));

        // The left fringe along the middle row, from the outer edge to the form.
        const int y = shot.height() / 2;
        const int fringe = qRound(16 * ratio);
        int steps = 0, previous = -1;
        for (int x = 0; x < fringe; ++x) {
            const int alpha = qAlpha(shot.pixel(x, y));
            steps += alpha != previous;
            previous = alpha;
        }
        if (ratio == 1.0)
            QCOMPARE(qAlpha(shot.pixel(10, y)), 37); // the image itself, untouched
        // The 16 image pixels hold 14 runs of equal values (two pairs repeat); a
        // stretch by repetition keeps 14 runs, a smooth one adds values between.
        if (ratio == 1.0)
            QCOMPARE(steps, 14);
        else
            QVERIFY2(steps > 14 + (fringe - 16) / 2, QByteArray::number(steps) + " runs in " + QByteArray::number(fringe));
    }

    // Without a window system that moves windows, the strip drags the main
    // window by hand, with any button, until that same button is released.
    void theStripDragsUntilItsButtonIsReleased()
    {
        quorbel::MessageBoxes::setResponder([](const quorbel::MessageRecord &) {});
        TFrmSortivo form;
        form.show();
        form.move(100, 100);
        auto *strip = form.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(strip);
        const auto send = [strip](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(strip->mapFromGlobal(global)), QPointF(global), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(strip, &event);
        };
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
            const QPoint start = form.pos() + QPoint(300, 15);
            send(QEvent::MouseButtonPress, start, button, button);
            send(QEvent::MouseMove, start + QPoint(40, 30), Qt::NoButton, button);
            QCOMPARE(form.pos(), start + QPoint(40, 30) - QPoint(300, 15));
            const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
            send(QEvent::MouseButtonRelease, start + QPoint(40, 30), other, button); // not the one that holds
            send(QEvent::MouseMove, start + QPoint(60, 50), Qt::NoButton, button);
            QCOMPARE(form.pos(), start + QPoint(60, 50) - QPoint(300, 15));
            send(QEvent::MouseButtonRelease, start + QPoint(60, 50), button, Qt::NoButton);
            const QPoint released = form.pos();
            send(QEvent::MouseMove, start + QPoint(200, 150), Qt::NoButton, Qt::NoButton);
            QCOMPARE(form.pos(), released);
        }
    }

    // The main form creates its shadow, shows it with itself and frees it on
    // closing, and also when it is freed without being closed.
    void theMainFormOwnsItsShadow()
    {
        quorbel::MessageBoxes::setResponder([](const quorbel::MessageRecord &) {});
        auto shadows = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                n += qobject_cast<TFormShadow *>(w) != nullptr;
            return n;
        };
        {
            TFrmSortivo form;
            QCOMPARE(shadows(), 1);
            form.show();
            form.close();
            QCOMPARE(shadows(), 0);
        }
        {
            TFrmSortivo form;
            form.show();
        }
        QCOMPARE(shadows(), 0);
    }
};

QTEST_MAIN(ShadowOffscreenTest)
#include "test_shadow_offscreen.moc"
