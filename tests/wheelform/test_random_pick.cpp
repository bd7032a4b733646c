/*
 * Tests the count dialog used for random picks. It covers the dialog's layout and tab order, and
 * how ShowGetCount seeds the two spin edits from the caller's values, clamps typed or given values
 * into range, returns the count and writes back the highest number only on confirm. Most tests
 * install a CountDialogResponder, which hooks the modal runner so the callback receives the real
 * dialog, already shown and active, and ends it with one of three ways to confirm or three to
 * dismiss. The last tests press the form's random button and check the selection, labels and
 * stored highest number that follow.
 */
#include "WheelFormFixture.h"

#include "platform/ModalDialogs.h"
#include "platform/widgets/RangeSpinEdit.h"
#include "platform/widgets/Separator.h"
#include "wheel/UnitGetCount.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

using namespace quorbel;
using namespace wheelform;

namespace {

// Used as data columns, which is why both are declared as metatypes below.
enum class Confirm { EnterKey, MouseClick, ButtonClick };
enum class Dismiss { CancelButton, CloseBox, EscapeKey };

// Answers the count dialog while it lives: `answer` gets the real dialog,
// already shown and active, and ends it.
class CountDialogResponder
{
public:
    // The responder captures this, so the object must outlive every modal call it answers. Each
    // call checks that the dialog is the one held in the global FrmGetCount. It shows the dialog
    // and waits until the dialog is active before answering, so that focus and keys reach real
    // widgets.
    explicit CountDialogResponder(std::function<void(TFrmGetCount &)> answer) : m_answer(std::move(answer))
    {
        ModalDialogs::setResponder([this](QDialog &dialog) {
            auto *countDialog = qobject_cast<TFrmGetCount *>(&dialog);
            QVERIFY(countDialog);
            QCOMPARE(FrmGetCount, countDialog);
            // Counts how many times the dialog was run, so tests can assert it opened exactly
            // once.
            ++calls;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            m_answer(*countDialog);
        });
    }
    // Clearing on destruction keeps a later test's dialogs from being answered by this callback.
    ~CountDialogResponder() { ModalDialogs::setResponder({}); }

    int calls = 0;

private:
    std::function<void(TFrmGetCount &)> m_answer;
};

// setFocus can take effect only later, so the helper waits for it. selectAll makes the typed text
// replace the old value instead of adding to it, and keyClicks types one character at a time, so
// each character passes the edit's input check.
void typeInto(QSpinBox *edit, const QString &text)
{
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Enter goes to the focused widget and relies on RzButton1 being the default button. A mouse click
// moves the focus to the button, so the edit loses it first.
void confirm(TFrmGetCount &dialog, Confirm how)
{
    switch (how) {
    case Confirm::EnterKey:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Confirm::MouseClick:
        QTest::mouseClick(dialog.RzButton1, Qt::LeftButton);
        break;
    case Confirm::ButtonClick:
        // A click that takes the focus nowhere: the edit never loses it.
        dialog.RzButton1->click();
        break;
    }
}

// Every path must leave the dialog hidden. close() returns true only when the close is accepted.
void dismiss(TFrmGetCount &dialog, Dismiss how)
{
    switch (how) {
    case Dismiss::CancelButton:
        QTest::mouseClick(dialog.RzButton2, Qt::LeftButton);
        break;
    case Dismiss::EscapeKey:
        // Sent where the player's key goes: the edit that has the focus.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), &dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Dismiss::CloseBox:
        QVERIFY(dialog.close());
        break;
    }
    QVERIFY(!dialog.isVisible());
}

} // namespace

// QTest::addColumn needs both enums registered as metatypes.
Q_DECLARE_METATYPE(Confirm)
Q_DECLARE_METATYPE(Dismiss)

class TestRandomPick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        isolateFromNetwork();
        installFormulaFile();
    }

    void dialogAsDesigned()
    {
        TFrmGetCount dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("号码数量"));
        QCOMPARE(dialog.size(), QSize(292, 126));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.pos(), QPoint(311, 334));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dialog.font().families().contains(QStringLiteral("宋体")));
        QCOMPARE(dialog.font().pointSize(), 9);

        // Object names paired with their expected geometry in dialog coordinates.
        const struct
        {
            const char *name;
            QRect geometry;
        } places[] = {
            {"Label2", {42, 20, 60, 13}},      {"RzSpinEdit2", {112, 16, 81, 21}}, {"Label1", {42, 48, 60, 13}},
            {"RzSpinEdit1", {112, 44, 81, 21}}, {"RzSeparator1", {0, 76, 292, 1}}, {"RzButton1", {112, 90, 75, 23}},
            {"RzButton2", {194, 90, 75, 23}},
        };
        for (const auto &p : places) {
            QWidget *child = dialog.findChild<QWidget *>(QLatin1String(p.name));
            QVERIFY2(child, p.name);
            QCOMPARE(child->geometry(), p.geometry);
        }
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("最大号码："));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("号码数量："));
        QCOMPARE(dialog.RzButton1->text(), QStringLiteral("确定(&O)"));
        QCOMPARE(dialog.RzButton2->text(), QStringLiteral("取消(&C)"));
        QVERIFY(dialog.RzButton1->isDefault());
        QVERIFY(!dialog.RzButton2->isDefault());

        // Highest number: 20 to 40, starting at 30. Count: 9 to 16, starting at 9.
        QCOMPARE(dialog.RzSpinEdit2->minimum(), 20);
        QCOMPARE(dialog.RzSpinEdit2->maximum(), 40);
        QCOMPARE(dialog.RzSpinEdit2->value(), 30);
        QCOMPARE(dialog.RzSpinEdit1->minimum(), 9);
        QCOMPARE(dialog.RzSpinEdit1->maximum(), 16);
        QCOMPARE(dialog.RzSpinEdit1->value(), 9);
    }

    void focusStartsOnHighestNumberAndTabFollowsTheDesign()
    {
        TFrmGetCount dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.RzSpinEdit2);
        // Tab moves through the count, OK and Cancel, then wraps back to the highest-number edit.
        const QWidget *order[] = {dialog.RzSpinEdit1, dialog.RzButton1, dialog.RzButton2, dialog.RzSpinEdit2};
        for (const QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void offersTheCountAndHighestNumberBroughtIntoRange_data()
    {
        QTest::addColumn<int>("initialCount");
        QTest::addColumn<int>("maxNumber");
        QTest::addColumn<int>("offeredCount");
        QTest::addColumn<int>("offeredHighest");
        // Columns are the count and highest passed in, then the values offered. The count is
        // clamped into 9..16: 0 and 5 give 9, and 20 gives 16. A highest of 0 gives 30, unlike 7,
        // which is clamped to 20; 55 gives 40.
        QTest::newRow("nothing selected, after start-up") << 0 << 30 << 9 << 30;
        QTest::newRow("twelve selected, last highest 25") << 12 << 25 << 12 << 25;
        QTest::newRow("start-up stopped early") << 5 << 0 << 9 << 30;
        QTest::newRow("out of range both ways") << 20 << 55 << 16 << 40;
        QTest::newRow("below range") << 9 << 7 << 9 << 20;
    }
    void offersTheCountAndHighestNumberBroughtIntoRange()
    {
        QFETCH(int, initialCount);
        QFETCH(int, maxNumber);
        int offeredCount = -1, offeredHighest = -1;
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            offeredCount = dialog.RzSpinEdit1->value();
            offeredHighest = dialog.RzSpinEdit2->value();
            dismiss(dialog, Dismiss::CancelButton);
        });
        qint32 max = maxNumber;
        // The dialog is cancelled, so -1 comes back and max is left as given.
        QCOMPARE(ShowGetCount(9, 16, initialCount, max), -1);
        QCOMPARE(responder.calls, 1);
        QCOMPARE(max, maxNumber);
        QTEST(offeredCount, "offeredCount");
        QTEST(offeredHighest, "offeredHighest");
    }

    void okReturnsTheCountAndStoresTheHighestNumber_data()
    {
        QTest::addColumn<Confirm>("how");
        QTest::newRow("Enter") << Confirm::EnterKey;
        QTest::newRow("mouse on OK") << Confirm::MouseClick;
        QTest::newRow("OK clicked") << Confirm::ButtonClick;
    }
    void okReturnsTheCountAndStoresTheHighestNumber()
    {
        QFETCH(Confirm, how);
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            dialog.RzSpinEdit1->setValue(14);
            dialog.RzSpinEdit2->setValue(33);
            confirm(dialog, how);
        });
        qint32 max = 30;
        // Each of the three confirm ways returns 14 and writes 33 into max. The global dialog
        // pointer is null once the call returns.
        QCOMPARE(ShowGetCount(9, 16, 9, max), 14);
        QCOMPARE(max, 33);
        QCOMPARE(FrmGetCount, nullptr);
    }

    void cancelEscapeAndCloseBoxChangeNothing_data()
    {
        QTest::addColumn<Dismiss>("how");
        QTest::newRow("Cancel") << Dismiss::CancelButton;
        QTest::newRow("close box") << Dismiss::CloseBox;
        QTest::newRow("Escape") << Dismiss::EscapeKey;
    }
    void cancelEscapeAndCloseBoxChangeNothing()
    {
        QFETCH(Dismiss, how);
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            dialog.RzSpinEdit1->setValue(12);
            dialog.RzSpinEdit2->setValue(22);
            dismiss(dialog, how);
        });
        qint32 max = 27;
        // The edits were changed to 12 and 22, yet dismissing returns -1 and leaves max at 27.
        QCOMPARE(ShowGetCount(9, 16, 10, max), -1);
        QCOMPARE(max, 27);
    }

    // A value typed and confirmed at once comes out in its edit's range.
    void typedValuesAreBroughtIntoRange_data()
    {
        // Every case is repeated for the three confirm ways, nine cases for each.
        QTest::addColumn<QString>("typedHighest");
        QTest::addColumn<QString>("typedCount");
        QTest::addColumn<Confirm>("how");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("count");
        for (auto [how, name] : {std::pair{Confirm::EnterKey, "Enter"}, std::pair{Confirm::MouseClick, "mouse"},
                                 std::pair{Confirm::ButtonClick, "click"}}) {
            // Low and negative values go to the minimums 20 and 9, and every too-high value goes
            // to 40 and 16, even a highest of 99999999999, which is beyond the range of int.
            QTest::addRow("too low, %s", name) << "5" << "2" << how << 20 << 9;
            QTest::addRow("too high, %s", name) << "99" << "99" << how << 40 << 16;
            QTest::addRow("just too high, %s", name) << "45" << "17" << how << 40 << 16;
            QTest::addRow("far too high, %s", name) << "99999999999" << "4000" << how << 40 << 16;
            QTest::addRow("minus, %s", name) << "-35" << "-12" << how << 20 << 9;
            QTest::addRow("plus, %s", name) << "+35" << "+12" << how << 35 << 12;
            // Letters are refused and the digits kept: "3x5" becomes 35, and "1y7" becomes 17,
            // which is then clamped to 16.
            QTest::addRow("letters refused, %s", name) << "3x5" << "1y7" << how << 35 << 16;
            QTest::addRow("in range, %s", name) << "37" << "15" << how << 37 << 15;
            QTest::addRow("bounds, %s", name) << "40" << "16" << how << 40 << 16;
        }
    }
    void typedValuesAreBroughtIntoRange()
    {
        QFETCH(QString, typedHighest);
        QFETCH(QString, typedCount);
        QFETCH(Confirm, how);
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            // The count is typed first, so the highest-number edit still has the focus when the
            // dialog is confirmed. With Enter or a direct click, its text must be interpreted
            // without it ever losing the focus.
            typeInto(dialog.RzSpinEdit1, typedCount);
            typeInto(dialog.RzSpinEdit2, typedHighest);
            confirm(dialog, how);
        });
        qint32 max = 30;
        const int count = ShowGetCount(9, 16, 9, max);
        QTEST(int(max), "highest");
        QTEST(count, "count");
    }

    // Every digit typed stays in the edit; leaving the edit brings the number
    // into its range.
    void typedTextIsKeptUntilTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("left");
        // The shown column is the text before leaving, and the left column is both the text and
        // the value after Tab. In "+-33" the second sign is refused, leaving "+33", which becomes
        // 33.
        QTest::newRow("highest 45") << "RzSpinEdit2" << "45" << "45" << "40";
        QTest::newRow("highest 5") << "RzSpinEdit2" << "5" << "5" << "20";
        QTest::newRow("highest -7") << "RzSpinEdit2" << "-7" << "-7" << "20";
        QTest::newRow("highest, a second sign refused") << "RzSpinEdit2" << "+-33" << "+33" << "33";
        QTest::newRow("count 17") << "RzSpinEdit1" << "17" << "17" << "16";
        QTest::newRow("count 123") << "RzSpinEdit1" << "123" << "123" << "16";
        QTest::newRow("count emptied") << "RzSpinEdit1" << "" << "" << "9";
    }
    void typedTextIsKeptUntilTheFocusLeaves()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            auto *spin = dialog.findChild<RangeSpinEdit *>(edit);
            QVERIFY(spin);
            typeInto(spin, typed);
            // Typing nothing leaves the old text selected, and Delete removes it. An emptied count
            // shows 9 once the focus leaves.
            if (typed.isEmpty())
                QTest::keyClick(spin, Qt::Key_Delete);
            QTEST(spin->text(), "shown");
            QTest::keyClick(spin, Qt::Key_Tab);
            QVERIFY(!spin->hasFocus());
            QTEST(spin->text(), "left");
            QTEST(QString::number(spin->value()), "left");
            // Ends the dialog without confirming, so ShowGetCount's return is ignored below.
            dialog.reject();
        });
        qint32 max = 30;
        ShowGetCount(9, 16, 9, max);
        QCOMPARE(responder.calls, 1);
    }

    // The values are read after the edits' text has been interpreted, even
    // when the edits never lost the focus (here the dialog is never shown).
    void valuesAreReadAfterTheTextIsInterpreted_data()
    {
        QTest::addColumn<QString>("highestText");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("count");
        QTest::newRow("too low") << "5" << "2" << 20 << 9;
        QTest::newRow("too high") << "45" << "20" << 40 << 16;
        QTest::newRow("far too high") << "4000" << "17" << 40 << 16;
        QTest::newRow("in range") << "24" << "11" << 24 << 11;
    }
    void valuesAreReadAfterTheTextIsInterpreted()
    {
        QFETCH(QString, highestText);
        QFETCH(QString, countText);
        // Installed directly, without CountDialogResponder, so the dialog is never shown. The text
        // goes into the spin boxes' inner line edits, which the spin boxes have not yet
        // interpreted, and the dialog is accepted at once.
        ModalDialogs::setResponder([&](QDialog &dialog) {
            auto *countDialog = qobject_cast<TFrmGetCount *>(&dialog);
            QVERIFY(countDialog);
            countDialog->RzSpinEdit1->findChild<QLineEdit *>()->setText(countText);
            countDialog->RzSpinEdit2->findChild<QLineEdit *>()->setText(highestText);
            dialog.accept();
        });
        qint32 max = 30;
        const int count = ShowGetCount(9, 16, 9, max);
        // Cleared here because no responder object exists to clear it.
        ModalDialogs::setResponder({});
        QTEST(int(max), "highest");
        QTEST(count, "count");
    }

    void pickOffersSelectionCountAndLastConfirmedHighest()
    {
        MessageLog log;
        auto form = makeShownForm();
        // A new form starts with 30 as its highest number.
        QCOMPARE(SortivoProbe::maxNumber(*form), 30);
        QVector<QPair<int, int>> offers;
        auto record = [&](TFrmGetCount &dialog) {
            offers.append({dialog.RzSpinEdit1->value(), dialog.RzSpinEdit2->value()});
        };
        {
            CountDialogResponder responder([&](TFrmGetCount &dialog) {
                record(dialog);
                dismiss(dialog, Dismiss::CancelButton);
            });
            // With nothing selected the first offer is 9 and 30. After twelve balls are clicked
            // the offer is 12 and 30.
            form->BtnRandomClick();
            clickBalls(*form, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
            form->BtnRandomClick();
        }
        {
            CountDialogResponder responder([&](TFrmGetCount &dialog) {
                record(dialog);
                dialog.RzSpinEdit1->setValue(10);
                dialog.RzSpinEdit2->setValue(25);
                confirm(dialog, Confirm::MouseClick);
            });
            // The earlier cancel left twelve selected and 30 stored, so the offer is again 12 and
            // 30. Confirming 10 and 25 picks ten balls and stores 25.
            form->BtnRandomClick();
        }
        {
            CountDialogResponder responder([&](TFrmGetCount &dialog) {
                record(dialog);
                dismiss(dialog, Dismiss::CloseBox);
            });
            // The offer now reflects the ten balls picked and the stored 25, giving 10 and 25.
            form->BtnRandomClick();
        }
        QCOMPARE(offers, (QVector<QPair<int, int>>{{9, 30}, {12, 30}, {12, 30}, {10, 25}}));
        QVERIFY(log.records.isEmpty());
    }

    void cancelledPickChangesNothing_data()
    {
        QTest::addColumn<Dismiss>("how");
        QTest::newRow("Cancel") << Dismiss::CancelButton;
        QTest::newRow("close box") << Dismiss::CloseBox;
        QTest::newRow("Escape") << Dismiss::EscapeKey;
    }
    void cancelledPickChangesNothing()
    {
        QFETCH(Dismiss, how);
        MessageLog log;
        auto form = makeShownForm();
        clickBalls(*form, {33, 4, 17});
        // The labels are taken before the pick, to show that a dismissed dialog leaves them
        // untouched.
        const QString selText = SortivoProbe::labelSel(*form)->text();
        const QString countText = SortivoProbe::label3(*form)->text();
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            dialog.RzSpinEdit1->setValue(16);
            dialog.RzSpinEdit2->setValue(21);
            dismiss(dialog, how);
        });
        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("BtnRandom")), Qt::LeftButton);
        QCOMPARE(responder.calls, 1);
        // The selection keeps its click order and includes 33, which is above the stored 30.
        QCOMPARE(SortivoProbe::selected(*form), (QVector<qint32>{33, 4, 17}));
        QCOMPARE(SortivoProbe::labelSel(*form)->text(), selText);
        QCOMPARE(SortivoProbe::label3(*form)->text(), countText);
        QCOMPARE(SortivoProbe::maxNumber(*form), 30);
        for (int n = 1; n <= 40; ++n)
            QVERIFY(ballShowsItsState(*form, n));
    }

    void pickOfNineFromTwentyMarksNineDistinctBallsInDrawOrder()
    {
        MessageLog log;
        auto form = makeShownForm();
        // These three balls must be cleared by the pick. 25 and 40 lie outside 1..20, and 3 may or
        // may not be drawn again.
        clickBalls(*form, {25, 3, 40});
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            dialog.RzSpinEdit1->setValue(9);
            dialog.RzSpinEdit2->setValue(20);
            confirm(dialog, Confirm::EnterKey);
        });
        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("BtnRandom")), Qt::LeftButton);

        const QVector<qint32> picked = SortivoProbe::selected(*form);
        QCOMPARE(picked.size(), 9);
        QCOMPARE(QSet<qint32>(picked.begin(), picked.end()).size(), 9);
        for (int n = 1; n <= 40; ++n) {
            // A ball's tag is negative exactly when its number is in the new selection.
            QCOMPARE(SortivoProbe::ball(*form, n)->tag() < 0, picked.contains(n));
            QVERIFY(ballShowsItsState(*form, n));
        }
        for (qint32 n : picked)
            QVERIFY(n >= 1 && n <= 20);
        QString shown; // two digits and two blanks a number, in draw order
        for (qint32 n : picked)
            shown += QString::asprintf("%02d  ", n);
        // The label lists the picked numbers in the order they were drawn, not sorted.
        QCOMPARE(SortivoProbe::labelSel(*form)->text(), shown);
        // Any nine picked numbers give this same text, since only their count appears in it.
        QCOMPARE(SortivoProbe::label3(*form)->text(),
                 QStringLiteral("已选号码 9 个 [复式投注数量 36 注，缩水投注数量 2 注]"));
        QCOMPARE(SortivoProbe::maxNumber(*form), 20);
        QVERIFY(log.records.isEmpty());
    }

    void outOfRangeTypingNeverReachesTheDraw()
    {
        MessageLog log;
        auto form = makeShownForm();
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            // The values 2 and 5 are below range and are confirmed without the edit losing focus.
            // They reach the pick as 9 and 20, and 20 is also stored as the highest number.
            typeInto(dialog.RzSpinEdit1, QStringLiteral("2"));
            typeInto(dialog.RzSpinEdit2, QStringLiteral("5"));
            confirm(dialog, Confirm::ButtonClick);
        });
        form->BtnRandomClick();
        QCOMPARE(SortivoProbe::maxNumber(*form), 20);
        const QVector<qint32> picked = SortivoProbe::selected(*form);
        QCOMPARE(picked.size(), 9);
        for (qint32 n : picked)
            QVERIFY(n >= 1 && n <= 20);
    }

    void twoPicksInARowDiffer()
    {
        MessageLog log;
        auto form = makeShownForm();
        CountDialogResponder responder([&](TFrmGetCount &dialog) {
            dialog.RzSpinEdit1->setValue(16);
            dialog.RzSpinEdit2->setValue(40);
            confirm(dialog, Confirm::ButtonClick);
        });
        form->BtnRandomClick();
        const QVector<qint32> first = SortivoProbe::selected(*form);
        // The check can fail by chance only if both picks draw the same 16 numbers of 40 in the
        // same order.
        form->BtnRandomClick();
        QCOMPARE(SortivoProbe::selected(*form).size(), 16);
        QVERIFY(SortivoProbe::selected(*form) != first);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included at the end is
// needed.
QTEST_MAIN(TestRandomPick)
#include "test_random_pick.moc"
