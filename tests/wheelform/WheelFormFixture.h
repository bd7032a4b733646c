#pragma once

// Shared by the widget tests of the ball board, the random pick and the bets:
// a formula file in the program folder, a window into the form's private
// state, and a record of the message boxes shown.

#include "app/UnitSortivo.h"
#include "platform/Cp936.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "platform/widgets/AutoSizeLabel.h"
#include "platform/widgets/ImageControl.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

struct SortivoProbe
{
    static QVector<qint32> &selected(TFrmSortivo &f) { return f.FSelected; }
    static quorbel::TGSList &formulas(TFrmSortivo &f) { return f.FGSList; }
    static qint32 &maxNumber(TFrmSortivo &f) { return f.FMaxNumber; }
    static ImageControl *ball(TFrmSortivo &f, int n) { return f.FBallList.at(n - 1); }
    static const ImageList &up(TFrmSortivo &f) { return f.ImageListUp; }
    static const ImageList &down(TFrmSortivo &f) { return f.ImageListDown; }
    static QLabel *labelSel(TFrmSortivo &f) { return f.LabelSel; }
    static QLabel *label3(TFrmSortivo &f) { return f.Label3; }
    static QComboBox *ruleBox(TFrmSortivo &f) { return f.RzComboBox1; }
    static QPlainTextEdit *betList(TFrmSortivo &f) { return f.RzMemo1; }
    static QMenu *betListMenu(TFrmSortivo &f) { return f.CreateBetListMenu(); }
    static QMenu *boardMenu(TFrmSortivo &f) { return f.CreateBoardMenu(); }
    static QVector<qint32> &bankers(TFrmSortivo &f) { return f.FBankers; }
    static quorbel::StoredConditions &conditions(TFrmSortivo &f) { return f.FConditions; }
    static double &buildSeconds(TFrmSortivo &f) { return f.FBuildSeconds; }
    static const ImageList &bankerPictures(TFrmSortivo &f) { return f.ImageListBanker; }
};

namespace wheelform {

// Rows of `betSize` positions cycling through 1..count, `rows` of them.
inline QString cyclicRows(int count, int betSize, int rows)
{
    QString text;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int k = 0; k < betSize; ++k)
            row << QString::number((r + k) % count + 1);
        text += row.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
    }
    return text;
}

// The formulas the tests rely on: "选9中7保6" is the two-row layout example,
// "选10中7保6" has the full count 120 and 14 rows, "选10中7保5" 120 and 6;
// nothing for 11 numbers.
inline QString fixtureFormulas()
{
    return QStringLiteral("[选9中7保6/0/7/0/2/36]\r\n1 2 3 4 5 6 7\r\n3 4 5 6 7 8 9\r\n")
           + QStringLiteral("[选9中7保5/0/7/0/3/36]\r\n") + cyclicRows(9, 7, 3)
           + QStringLiteral("[选10中7保6/0/7/0/14/120]\r\n") + cyclicRows(10, 7, 14)
           + QStringLiteral("[选10中7保5/0/7/0/6/120]\r\n") + cyclicRows(10, 7, 6);
}

// The form reads "GS.spt" from the program folder, i.e. beside the test
// executable. Written atomically: several test programs share the folder.
inline void installFormulaFile()
{
    QSaveFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/GS.spt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(quorbel::EncodeCp936(fixtureFormulas()));
    QVERIFY(file.commit());
}

// Keeps the advertisement strip of the form away from any real server.
inline void isolateFromNetwork()
{
    qputenv("QUORBEL_AD_SERVER", "http://127.0.0.1:9");
}

// A settings store of the test's own, empty: on Linux the registry file in
// `folder`, emptied, on Windows the program's key of the user's registry,
// emptied (the Windows tests that use it take turns: see quorbel_add_qtest).
// Called again, it empties the store again.
inline void useFreshSettingsStore(const QTemporaryDir &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quorbel");
#else
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
#endif
}

// Hands every modal dialog to `answer` instead of running it, while it lives;
// `shown` names them in turn.
class DialogAnswers
{
public:
    explicit DialogAnswers(std::function<void(QDialog &)> answer)
    {
        quorbel::ModalDialogs::setResponder([this, answer](QDialog &dialog) {
            shown << dialog.objectName();
            answer(dialog);
        });
    }
    ~DialogAnswers() { quorbel::ModalDialogs::setResponder({}); }
    QStringList shown;
};

// Every message box shown while it lives, answered with OK.
class MessageLog
{
public:
    MessageLog()
    {
        quorbel::MessageBoxes::setResponder([this](const quorbel::MessageRecord &m) { records.append(m); });
    }
    ~MessageLog() { quorbel::MessageBoxes::setResponder({}); }

    QVector<quorbel::MessageRecord> records;
};

inline std::unique_ptr<TFrmSortivo> makeShownForm()
{
    auto form = std::make_unique<TFrmSortivo>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("the form was not exposed");
    return form;
}

inline void clickBall(TFrmSortivo &form, int n)
{
    QTest::mouseClick(SortivoProbe::ball(form, n), Qt::LeftButton);
}

inline void clickBalls(TFrmSortivo &form, const QVector<int> &numbers)
{
    for (int n : numbers)
        clickBall(form, n);
}

inline bool samePicture(const QPixmap &a, const QPixmap &b)
{
    return a.toImage() == b.toImage();
}

// The ball shows its red-number picture exactly when its Tag is negative.
inline bool ballShowsItsState(TFrmSortivo &form, int n)
{
    ImageControl *ball = SortivoProbe::ball(form, n);
    const bool selected = ball->tag() < 0;
    const ImageList &pictures = selected ? SortivoProbe::down(form) : SortivoProbe::up(form);
    return qAbs(ball->tag()) == n && samePicture(ball->picture(), pictures.picture(n - 1));
}

} // namespace wheelform
