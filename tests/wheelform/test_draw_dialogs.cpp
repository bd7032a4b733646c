#include "WheelFormFixture.h"

#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "platform/OpenDialog.h"
#include "wheel/DrawCheck.h"
#include "wheel/UnitDrawCheck.h"
#include "wheel/UnitWinAnalysis.h"
#include "wheel/WinAnalysis.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>

#include <functional>
#include <memory>

using namespace quorbel;
using namespace wheelform;

namespace {

const QVector<int> WorkedSelection{12, 3, 25, 7, 30, 18, 9, 21, 14};
const QStringList WorkedBets{QStringLiteral(" 03  07  09  12  18  25  30 "), QStringLiteral(" 07  09  14  18  21  25  30 ")};
const QString WorkedDraw = QStringLiteral("03 07 09 12 18 21 25 + 30");

// What the check of the worked bets against WorkedDraw shows, with the prize amounts
// as they are before the player sets any.
const QString WorkedCheckResult = QStringLiteral("中奖统计（共 2 注）\n"
                                                 "基本号    含特别号  不含特别号      合计\n"
                                                 "中 7 个          0           0         0\n"
                                                 "中 6 个          1           0         1\n"
                                                 "中 5 个          1           0         1\n"
                                                 "中 4 个          0           0         0\n"
                                                 "\n"
                                                 "奖级          中奖注数      单注奖金\n"
                                                 "一等奖 7           0            未定\n"
                                                 "二等奖 6+特        1            未定\n"
                                                 "三等奖 6           0            未定\n"
                                                 "四等奖 5+特        1         200 元\n"
                                                 "五等奖 5           0          50 元\n"
                                                 "六等奖 4+特        0          10 元\n"
                                                 "七等奖 4           0           5 元\n"
                                                 "奖金：200 元（另有 1 注中奖金额未定的奖级，未计入）\n"
                                                 "投注：2 注，4 元\n"
                                                 "盈亏：+196 元\n"
                                                 "\n"
                                                 "开奖号码：03 07 09 12 18 21 25 + 30\n"
                                                 "[ ] 中的基本号  ( ) 中的特别号\n"
                                                 "\n"
                                                 "  序号  投注号码                      中基本号  中特别号  奖级\n"
                                                 "     1  [03][07][09][12][18][25](30)         6        中  二等奖\n"
                                                 "     2  [07][09] 14 [18][21][25](30)         5        中  四等奖\n");

class OpenAnswer
{
public:
    explicit OpenAnswer(QString path)
    {
        OpenDialog::setResponder([path](const QString &, const QString &) { return path; });
    }
    ~OpenAnswer() { OpenDialog::setResponder({}); }
};

std::unique_ptr<TFrmSortivo> formWithWorkedBets()
{
    auto form = makeShownForm();
    clickBalls(*form, WorkedSelection);
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("BtnCreate")), Qt::LeftButton);
    return form;
}

QAction *menuAction(QMenu &menu, const char *name)
{
    return menu.findChild<QAction *>(QLatin1String(name));
}

void trigger(TFrmSortivo &form, const char *action)
{
    std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(form));
    QAction *a = menuAction(*menu, action);
    QVERIFY(a);
    a->trigger();
}

template <typename T>
T *child(QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

// Types a draw into the check dialog, presses 对奖 and keeps what the dialog then shows.
struct CheckRun
{
    QString message;
    QString result;
};

CheckRun checkInDialog(QDialog &dialog, const QString &draw, bool fromFile = false, const QString &file = QString())
{
    if (fromFile) {
        OpenAnswer answer(file);
        QTest::mouseClick(child<QPushButton>(dialog, "BtnBrowse"), Qt::LeftButton);
    }
    QLineEdit *edit = child<QLineEdit>(dialog, "EditDraw");
    edit->setText(draw);
    QTest::mouseClick(child<QPushButton>(dialog, "BtnCheck"), Qt::LeftButton);
    return {child<QLabel>(dialog, "LabelMessage")->text(), child<QPlainTextEdit>(dialog, "MemoResult")->toPlainText()};
}

// Text as a Chinese input method hands it over: committed, not typed key by key.
void commitText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(edit, &event);
}

QString shownResult(QDialog &dialog)
{
    return child<QPlainTextEdit>(dialog, "MemoResult")->toPlainText();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void selectText(QPlainTextEdit *memo, int from, int to)
{
    QTextCursor cursor(memo->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

} // namespace

class TestDrawDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir FConfig;

private Q_SLOTS:
    void initTestCase()
    {
        isolateFromNetwork();
        installFormulaFile();
        // The prize amounts the check uses come from the settings store: a fresh one.
        QVERIFY(FConfig.isValid());
        useFreshSettingsStore(FConfig);
    }

    void contextMenuOffersQtsItemsThenCheckAndAnalysis()
    {
        MessageLog log;
        auto form = makeShownForm();
        QCOMPARE(SortivoProbe::betList(*form)->contextMenuPolicy(), Qt::CustomContextMenu);
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        QStringList names;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                names << action->objectName();
        QCOMPARE(names, (QStringList{"edit-copy", "select-all", "ActionConditions", "ActionDrawCheck",
                                     "ActionWinAnalysis", "ActionPrizeAnalysis", "ActionDrawHistory",
                                     "ActionPrizeSettings"}));
        QCOMPARE(menuAction(*menu, "ActionDrawCheck")->text(), QStringLiteral("对奖…"));
        QCOMPARE(menuAction(*menu, "ActionWinAnalysis")->text(), QStringLiteral("中奖分析…"));
        // Nothing generated yet: no formula behind the list.
        QVERIFY(!menuAction(*menu, "ActionWinAnalysis")->isEnabled());

        clickBalls(*form, WorkedSelection);
        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("BtnCreate")), Qt::LeftButton);
        menu.reset(SortivoProbe::betListMenu(*form));
        QVERIFY(menuAction(*menu, "ActionWinAnalysis")->isEnabled());
        QVERIFY(log.records.isEmpty());
    }

    void ctrlCCopiesWholeLinesInTheSavedFormat()
    {
        auto form = formWithWorkedBets();
        QPlainTextEdit *memo = SortivoProbe::betList(*form);
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString line1 = WorkedBets[0] + QStringLiteral("\r\n");
        const QString line2 = WorkedBets[1] + QStringLiteral("\r\n");
        const int secondStart = memo->document()->findBlockByNumber(1).position();

        const struct
        {
            const char *what;
            int from, to;
            QString copied;
        } cases[] = {
            {"no selection: every line", 0, 0, line1 + line2},
            {"part of the second line", secondStart + 4, secondStart + 9, line2},
            {"from inside the first line to the start of the second", 5, secondStart, line1},
            {"across both lines", 5, secondStart + 3, line1 + line2},
        };
        for (const auto &c : cases) {
            clipboard->setText(QStringLiteral("<untouched>"));
            selectText(memo, c.from, c.to);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboard->text(), c.copied);
        }
        // The menu's own 复制 does the same.
        clipboard->setText(QStringLiteral("<untouched>"));
        selectText(memo, secondStart + 4, secondStart + 9);
        trigger(*form, "edit-copy");
        QCOMPARE(clipboard->text(), line2);
    }

    void checksTheListAgainstADraw()
    {
        auto form = formWithWorkedBets();
        CheckRun run;
        QString font;
        DialogAnswers answers([&](QDialog &dialog) {
            font = dialog.font().families().value(0);
            QVERIFY(child<QRadioButton>(dialog, "RadioList")->isChecked());
            QCOMPARE(child<QRadioButton>(dialog, "RadioList")->text(), QStringLiteral("投注列表中的号码（2 注）"));
            run = checkInDialog(dialog, QStringLiteral("03 07 09 12 18 21 25 + 30"));
            QTest::mouseClick(child<QPushButton>(dialog, "BtnCopy"), Qt::LeftButton);
        });
        trigger(*form, "ActionDrawCheck");
        QCOMPARE(answers.shown, QStringList{"FrmDrawCheck"});
        QCOMPARE(font, SongFont(9).families().value(0));
        QCOMPARE(run.message, QString());
        // Written out by hand: bet 1 holds 03 07 09 12 18 25 and the special 30,
        // bet 2 holds 07 09 18 21 25 and 30.
        QCOMPARE(run.result, WorkedCheckResult);
        QCOMPARE(QGuiApplication::clipboard()->text(), run.result);
    }

    void refusesBadDrawsInTheDialog_data()
    {
        QTest::addColumn<QString>("draw");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("请输入开奖号码：7 个基本号，可另加 1 个特别号");
        QTest::newRow("six") << QStringLiteral("1 2 3 4 5 6") << QStringLiteral("基本号应为 7 个，现有 6 个");
        QTest::newRow("out of range") << QStringLiteral("1 2 3 4 5 6 41") << QStringLiteral("号码 41 不在 1 到 40 之间");
        QTest::newRow("twice") << QStringLiteral("1 2 3 4 5 5 7") << QStringLiteral("基本号 05 重复");
        QTest::newRow("special among the basic")
            << QStringLiteral("1 2 3 4 5 6 7 + 7") << QStringLiteral("特别号 07 与基本号重复");
    }
    void refusesBadDrawsInTheDialog()
    {
        QFETCH(QString, draw);
        MessageLog log;
        auto form = formWithWorkedBets();
        CheckRun run;
        DialogAnswers answers([&](QDialog &dialog) { run = checkInDialog(dialog, draw); });
        trigger(*form, "ActionDrawCheck");
        QTEST(run.message, "message");
        QCOMPARE(run.result, QString());
        QVERIFY(log.records.isEmpty());
    }

    void checksASavedFileAndNamesItsBadLines()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString good = dir.filePath(QStringLiteral("bets.txt"));
        writeFile(good, "1 2 3 4 5 6 7\n01 02 03\n 05  06  07  08  09  10  11 \r\n");
        const QString huge = dir.filePath(QStringLiteral("huge.txt"));
        writeFile(huge, QByteArray());
        QVERIFY(QFile::resize(huge, MaxBetFileBytes + 1));

        auto form = makeShownForm(); // an empty list: only a file can be checked
        QStringList messages;
        QStringList results;
        DialogAnswers answers([&](QDialog &dialog) {
            QVERIFY(!child<QRadioButton>(dialog, "RadioList")->isEnabled());
            QVERIFY(child<QRadioButton>(dialog, "RadioFile")->isChecked());
            CheckRun run = checkInDialog(dialog, QStringLiteral("1 2 3 4 5 6 7 + 8"));
            messages << run.message;
            run = checkInDialog(dialog, QStringLiteral("1 2 3 4 5 6 7 + 8"), true, good);
            messages << run.message;
            results << run.result;
            QCOMPARE(child<QLineEdit>(dialog, "EditFile")->text(), good);
            run = checkInDialog(dialog, QStringLiteral("1 2 3 4 5 6 7 + 8"), true, huge);
            messages << run.message;
            results << run.result;
            QCOMPARE(child<QLineEdit>(dialog, "EditFile")->text(), huge); // left to be corrected
        });
        trigger(*form, "ActionDrawCheck");
        QCOMPARE(messages, (QStringList{QStringLiteral("请选择投注文件，或输入它的路径"),
                                        QStringLiteral("文件中有 1 行不是投注号码，已跳过（行号见结果）"),
                                        QStringLiteral("文件“huge.txt”大于 16 MB，不是投注文件")}));
        QCOMPARE(results[1], QString());
        QVERIFY(results[0].contains(QStringLiteral("第 2 行：应为 7 个号码，实有 3 个，已跳过\n")));
        QVERIFY(results[0].contains(QStringLiteral("中 7 个          0           1         1\n")));
        QVERIFY(results[0].contains(QStringLiteral("中 4 个          0           0         0\n")));
        QVERIFY(results[0].contains(QStringLiteral("     2  [05][06][07](08) 09  10  11          3        中\n")));
    }

    void refusesAHugeFileWithItsReason()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString huge = dir.filePath(QStringLiteral("huge.txt"));
        writeFile(huge, QByteArray());
        QVERIFY(QFile::resize(huge, MaxBetFileBytes + 1));
        TFrmDrawCheck dialog({});
        OpenAnswer answer(huge);
        QTest::mouseClick(dialog.BtnBrowse, Qt::LeftButton);
        QCOMPARE(dialog.LabelMessage->text(), QStringLiteral("文件“huge.txt”大于 16 MB，不是投注文件"));
    }

    void readsADrawFromAChineseInputMethod()
    {
        TFrmDrawCheck dialog(WorkedBets);
        commitText(child<QLineEdit>(dialog, "EditDraw"), QStringLiteral("０３　０７　０９　１２　１８　２１　２５　＋　３０"));
        QTest::mouseClick(child<QPushButton>(dialog, "BtnCheck"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(dialog, "LabelMessage")->text(), QString());
        QCOMPARE(shownResult(dialog), WorkedCheckResult);
    }

    // A failed check leaves no result of an earlier draw under its message.
    void aFailedCheckClearsTheResult_data()
    {
        QTest::addColumn<QString>("draw");
        QTest::addColumn<QString>("message");
        QTest::newRow("typo") << QStringLiteral("03 07 09 12 18 2a 25 + 30") << QStringLiteral("“2a”不是号码");
        QTest::newRow("six") << QStringLiteral("03 07 09 12 18 21") << QStringLiteral("基本号应为 7 个，现有 6 个");
        QTest::newRow("empty") << QString() << QStringLiteral("请输入开奖号码：7 个基本号，可另加 1 个特别号");
    }
    void aFailedCheckClearsTheResult()
    {
        QFETCH(QString, draw);
        TFrmDrawCheck dialog(WorkedBets);
        QCOMPARE(checkInDialog(dialog, WorkedDraw).result, WorkedCheckResult);
        QVERIFY(child<QPushButton>(dialog, "BtnCopy")->isEnabled());
        const CheckRun run = checkInDialog(dialog, draw);
        QTEST(run.message, "message");
        QCOMPARE(run.result, QString());
        QVERIFY(!child<QPushButton>(dialog, "BtnCopy")->isEnabled());
    }

    // Whatever the player changes, the result of the draw and bets before is gone at once.
    void changingTheDrawOrTheBetsClearsTheResult_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a key typed into the draw") << 0;
        QTest::newRow("the draw pasted anew") << 1;
        QTest::newRow("the file chosen instead of the list") << 2;
        QTest::newRow("another file chosen") << 3;
        QTest::newRow("a key typed into the file's path") << 4;
    }
    void changingTheDrawOrTheBetsClearsTheResult()
    {
        QFETCH(int, change);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("first.txt"));
        const QString second = dir.filePath(QStringLiteral("second.txt"));
        writeFile(first, "01 02 03 04 05 06 07\r\n");
        writeFile(second, "03 07 09 12 18 21 25\r\n");
        TFrmDrawCheck dialog(WorkedBets);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (change >= 3) // the result comes from the first file
            QVERIFY(checkInDialog(dialog, WorkedDraw, true, first).result.contains(QStringLiteral("中奖统计（共 1 注）")));
        else
            QCOMPARE(checkInDialog(dialog, WorkedDraw).result, WorkedCheckResult);

        switch (change) {
        case 0:
            QTest::keyClick(child<QLineEdit>(dialog, "EditDraw"), Qt::Key_Backspace);
            break;
        case 1:
            commitText(child<QLineEdit>(dialog, "EditDraw"), QStringLiteral(" "));
            break;
        case 2:
            QTest::mouseClick(child<QRadioButton>(dialog, "RadioFile"), Qt::LeftButton);
            break;
        case 3: {
            OpenAnswer answer(second);
            QTest::mouseClick(child<QPushButton>(dialog, "BtnBrowse"), Qt::LeftButton);
            break;
        }
        case 4:
            QTest::keyClick(child<QLineEdit>(dialog, "EditFile"), Qt::Key_End);
            QTest::keyClick(child<QLineEdit>(dialog, "EditFile"), Qt::Key_X);
            break;
        }
        QCOMPARE(shownResult(dialog), QString());
        QVERIFY(!child<QPushButton>(dialog, "BtnCopy")->isEnabled());

        if (change == 3) { // 对奖 now checks the second file
            QTest::mouseClick(child<QPushButton>(dialog, "BtnCheck"), Qt::LeftButton);
            QVERIFY(shownResult(dialog).contains(QStringLiteral("     1  [03][07][09][12][18][21][25]         7         -  一等奖\n")));
        }
    }

    // A path typed or pasted goes through the checks of 浏览….
    void readsATypedPath_data()
    {
        QTest::addColumn<QString>("typed");    // %1: the folder
        QTest::addColumn<QString>("message");  // %1: the folder
        QTest::addColumn<bool>("checked");
        QTest::newRow("plain") << QStringLiteral("%1/bets.txt") << QString() << true;
        QTest::newRow("quoted, blanks around") << QStringLiteral("  \"%1/bets.txt\" ") << QString() << true;
        QTest::newRow("a file address") << QStringLiteral("%u/bets.txt") << QString() << true; // %u: file:///...
        QTest::newRow("bad lines named") << QStringLiteral("%1/mixed.txt")
                                         << QStringLiteral("文件中有 1 行不是投注号码，已跳过（行号见结果）") << true;
        QTest::newRow("missing") << QStringLiteral("%1/bet.txt") << QStringLiteral("找不到文件“%1/bet.txt”") << false;
        QTest::newRow("a folder") << QStringLiteral("%1") << QStringLiteral("“%1”不是文件") << false;
        QTest::newRow("too big") << QStringLiteral("%1/huge.txt")
                                 << QStringLiteral("文件“huge.txt”大于 16 MB，不是投注文件") << false;
    }
    void readsATypedPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, checked);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("bets.txt")), "3,7,9,12,18,21,25\r\n");
        writeFile(dir.filePath(QStringLiteral("mixed.txt")), "3,7,9,12,18,21,25\r\n3,7,9\r\n");
        writeFile(dir.filePath(QStringLiteral("huge.txt")), QByteArray());
        QVERIFY(QFile::resize(dir.filePath(QStringLiteral("huge.txt")), MaxBetFileBytes + 1));

        TFrmDrawCheck dialog(WorkedBets);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QLineEdit>(dialog, "EditDraw")->setText(WorkedDraw);
        QLineEdit *path = child<QLineEdit>(dialog, "EditFile");
        path->setFocus();
        const QString folderUrl = QUrl::fromLocalFile(dir.path()).toString();
        QTest::keyClicks(path, QString(typed).replace(QStringLiteral("%u"), folderUrl).replace(QStringLiteral("%1"), dir.path()));
        QVERIFY(child<QRadioButton>(dialog, "RadioFile")->isChecked());
        QTest::keyClick(path, Qt::Key_Return); // 对奖 is the default button
        // Paths are named as the system writes them.
        QCOMPARE(child<QLabel>(dialog, "LabelMessage")->text(),
                 QDir::toNativeSeparators(QString(message).replace(QStringLiteral("%1"), dir.path())));
        const QString result = shownResult(dialog);
        if (checked)
            QVERIFY2(result.endsWith(QStringLiteral("     1  [03][07][09][12][18][21][25]         7         -  一等奖\n")),
                     qPrintable(result));
        else
            QCOMPARE(result, QString());
    }

    void remembersTheDrawForTheRestOfTheRun()
    {
        auto form = formWithWorkedBets();
        QString offered, selected, afterTyping;
        {
            DialogAnswers answers([&](QDialog &dialog) {
                offered = child<QLineEdit>(dialog, "EditDraw")->text();
                checkInDialog(dialog, WorkedDraw);
            });
            trigger(*form, "ActionDrawCheck");
        }
        QCOMPARE(offered, QString());
        {
            DialogAnswers answers([&](QDialog &dialog) {
                QLineEdit *edit = child<QLineEdit>(dialog, "EditDraw");
                offered = edit->text();
                selected = edit->selectedText();
                QVERIFY(shownResult(dialog).isEmpty()); // the result is not remembered
                QTest::keyClicks(edit, QStringLiteral("1 2"));
                afterTyping = edit->text();
            });
            trigger(*form, "ActionDrawCheck");
        }
        QCOMPARE(offered, WorkedDraw);
        QCOMPARE(selected, WorkedDraw); // typing replaces it
        QCOMPARE(afterTyping, QStringLiteral("1 2"));
        {
            DialogAnswers answers([&](QDialog &dialog) { offered = child<QLineEdit>(dialog, "EditDraw")->text(); });
            trigger(*form, "ActionDrawCheck");
        }
        QCOMPARE(offered, QStringLiteral("1 2")); // what the dialog was closed with
    }

    void analysesTheFormulaOfTheLastGeneration()
    {
        MessageLog log;
        auto form = formWithWorkedBets();
        // A later change of the selection does not change what the list came from.
        clickBall(*form, 40);
        QString heading, text;
        DialogAnswers answers([&](QDialog &dialog) {
            heading = child<QLabel>(dialog, "Label1")->text();
            text = child<QPlainTextEdit>(dialog, "MemoAnalysis")->toPlainText();
        });
        trigger(*form, "ActionWinAnalysis");
        QCOMPARE(answers.shown, QStringList{"FrmWinAnalysis"});
        QCOMPARE(heading, QStringLiteral("公式 选9中7保6　所选号码 03  07  09  12  14  18  21  25  30"));
        // The fixture's rows 1-7 and 3-9 counted by hand. A draw of 7 of the 9 leaves out
        // two positions: 8 and 9 or 1 and 2 give a row of 7; two of 3-7 (10 draws) leave 5
        // in each row; the other 24 give 6, the 4 that leave out one of 1-2 and one of
        // 8-9 in both rows. With k drawn, a sets from 1-2 and b from 8-9, the best is
        // k - min(a, b); the chance is C(40,7) = 18643560 over C(9,k) C(31,7-k).
        QCOMPARE(text, QStringLiteral(
            "选9中7保6，共 2 注。\n"
            "7 个开奖号码都在所选 9 个号码中时（共 36 种开奖），最好的一注中几个：\n"
            "最好的一注    开奖种数      占比      累计\n"
            "  中 7 个            2     5.56%     5.56%\n"
            "  中 6 个           24    66.67%    72.22%\n"
            "  中 5 个           10    27.78%   100.00%\n"
            "\n"
            "保证：中7保6，已对全部 36 种开奖逐一验证：每种开奖至少一注中 5 个（低于所称的保证！）\n"
            "两注或更多同时中 6 个的开奖：4 种，占 11.11%\n"
            "\n"
            "所选 9 个号码中恰好开出 7、6、5、4、3 个时，最好的一注中几个：\n"
            "开出    出现机会  号码组合  保证中  最好的一注：组合数（占比）\n"
            " 7 个   1/517877        36    5 个  中 7 个 2（5.56%），中 6 个 24（66.67%），中 5 个 10（27.78%）\n"
            " 6 个     1/7160        84    4 个  中 6 个 14（16.67%），中 5 个 60（71.43%），中 4 个 10（11.90%）\n"
            " 5 个      1/318       126    3 个  中 5 个 41（32.54%），中 4 个 80（63.49%），中 3 个 5（3.97%）\n"
            " 4 个     1/32.9       126    2 个  中 4 个 65（51.59%），中 3 个 60（47.62%），中 2 个 1（0.79%）\n"
            " 3 个      1/7.1        84    2 个  中 3 个 60（71.43%），中 2 个 24（28.57%）\n"
            "\n"
            "怎么算的：40 个号码开 7 个，共 C(40,7) = 18643560 种开奖；所选号码中开出 k 个的\n"
            "有 C(9,k) × C(31,7-k) 种。最好的一注只看开出的是所选号码中的哪 k 个，\n"
            "所以第二张表按这 C(9,k) 种号码组合计数，占比与按开奖计相同。\n"));
        QVERIFY(log.records.isEmpty());
    }

    void analysisWithoutAGenerationExplainsWhy()
    {
        MessageLog log;
        auto form = makeShownForm();
        DialogAnswers answers([](QDialog &) {});
        form->BetListAnalysisClick();
        QVERIFY(answers.shown.isEmpty());
        QCOMPARE(log.records.size(), 1);
        QCOMPARE(log.records[0].text, QStringLiteral("请先生成投注组合"));
        QCOMPARE(log.records[0].caption, QStringLiteral("提示"));
    }
};

QTEST_MAIN(TestDrawDialogs)
#include "test_draw_dialogs.moc"
