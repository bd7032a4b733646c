/*
 * Tests the draw-history, prize-settings and prize-analysis dialogs, both opened from the form's
 * bet-list menu and built directly. Modal dialogs are answered by a callback given to
 * DialogAnswers, which receives each dialog and works it through children found by object name.
 * All tests share one temporary configuration folder, set up once, and init deletes the stored
 * history and the settings file before each test so every test starts empty. A fixed record text
 * with three draws and two lines that must be skipped feeds both the import test and the bet-check
 * test.
 */
#include "WheelFormFixture.h"

#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "platform/OpenDialog.h"
#include "wheel/history/HistoryStore.h"
#include "wheel/history/NumberChart.h"
#include "wheel/history/PrizeSettingsStore.h"
#include "wheel/history/UnitDrawHistory.h"
#include "wheel/history/UnitPrizeAnalysis.h"
#include "wheel/history/UnitPrizeSettings.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quorbel;
using namespace wheelform;

namespace {

// Three draws and two lines that are none (a heading, and one with markup in it):
// 03 is drawn in all three, 33 only in the oldest, two draws ago.
const QByteArray RecordFile("期号,日期,开奖号码\r\n"
                            "2024003,2024-01-06,01,02,03,04,05,06,07+08\r\n"
                            "2024001,2024-01-02,03,07,12,18,25,30,33,09\r\n"
                            "2024002,2024-01-04,03,07,12,18,25,30,40\r\n"
                            "2024004 <b>1</b> 02 03\r\n");

// Clicked on the form before creating bets in the prize-analysis test, which expects two bets at 4
// per draw to come from them.
const QVector<int> WorkedSelection{12, 3, 25, 7, 30, 18, 9, 21, 14};

// A missing child is a broken test setup, so qFatal stops the whole run instead of failing one
// case; callers can then use the pointer without checking it.
template <typename T>
T *child(QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

// QVERIFY only returns from this helper on failure, so the calling test goes on. The QFile
// destructor closes the file, which flushes the bytes before any import reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The row of the statistics table that shows `number`, its cells as text.
QStringList statsRow(QTableWidget *grid, const QString &number)
{
    // Column 0 must match exactly, so numbers are passed zero-padded as shown ("03", not "3").
    // With no match the empty list is returned, and the caller's QCOMPARE then prints the row it
    // expected.
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->text() != number)
            continue;
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(row, c)->text();
        return cells;
    }
    return {};
}

// The import runs within the click, which is why callers read the messages on the very next line.
void importInDialog(QDialog &dialog, const QString &path)
{
    child<QLineEdit>(dialog, "EditFile")->setText(path);
    QTest::mouseClick(child<QPushButton>(dialog, "BtnImport"), Qt::LeftButton);
}

} // namespace

// FConfig lives as long as the test object, so the configuration folder is kept across tests, and
// only the two files removed in init are reset.
class TestHistoryDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir FConfig;

private Q_SLOTS:
    void initTestCase()
    {
        isolateFromNetwork();
        installFormulaFile();
        // The history and the prize amounts live in the user's configuration folder.
        QVERIFY(FConfig.isValid());
        // Must come after the validity check, since every later history and settings path is built
        // inside FConfig.
        useFreshSettingsStore(FConfig);
    }

    void init()
    {
        // With the history gone, the draw-history dialog opens with the empty summary and a
        // disabled check button. With the settings file gone, the prize dialog shows its default
        // amounts. Removing a file that does not exist is harmless.
        QFile::remove(DefaultHistoryPath());
        QFile::remove(FConfig.filePath(QStringLiteral("Quorbel/registry.ini")));
    }

    void theBetListOffersHistoryAndPrizesAndTheWindowStaysAsItWas()
    {
        auto form = makeShownForm();
        // The unique_ptr deletes the menu at the end of the test.
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        // Each action is looked up by object name and compared with its exact text, ellipsis
        // included.
        const struct
        {
            const char *name;
            const char *text;
        } items[] = {{"ActionPrizeAnalysis", "奖金分析…"},
                     {"ActionDrawHistory", "开奖记录与统计…"},
                     {"ActionPrizeSettings", "奖金设置…"}};
        for (const auto &item : items) {
            QAction *action = menu->findChild<QAction *>(QLatin1String(item.name));
            QVERIFY2(action, item.name);
            QCOMPARE(action->text(), QString::fromUtf8(item.text));
        }
        // Nothing of it on the window itself.
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("FrmDrawHistory")));
    }

    void importsARecordAndShowsTheStatistics()
    {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("record.csv"));
        writeFile(record, RecordFile);
        auto form = makeShownForm();
        // Runs while the dialog is open, after the trigger below. Every check here is made on the
        // live dialog before it closes.
        DialogAnswers answers([&](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("开奖记录与统计"));
            QCOMPARE(dialog.size(), QSize(TFrmDrawHistory::ClientWidth, TFrmDrawHistory::ClientHeight));
            QCOMPARE(dialog.font().pointSizeF(), SongFont(9).pointSizeF());
            QCOMPARE(child<QLabel>(dialog, "LabelSummary")->text(), QStringLiteral("还没有开奖记录"));
            QVERIFY(!child<QPushButton>(dialog, "BtnCheckHistory")->isEnabled());

            importInDialog(dialog, record);
            const QString messages = child<QPlainTextEdit>(dialog, "MemoMessages")->toPlainText();
            QVERIFY2(messages.contains(QStringLiteral("读到 3 期，新增 3 期，已有 0 期")), qPrintable(messages));
            QVERIFY2(messages.contains(QStringLiteral("第 1 行：没有开奖号码，已跳过")), qPrintable(messages));
            // The record's own text, shown as it is written.
            QVERIFY2(messages.contains(QStringLiteral("第 5 行：“<b>1</b>”不是号码，已跳过")), qPrintable(messages));
            // The latest draw is 2024003 even though it comes first in the file, and its "07+08"
            // is shown as "07 + 08".
            QCOMPARE(child<QLabel>(dialog, "LabelSummary")->text(),
                     QStringLiteral("开奖记录：共 3 期，最近一期 2024003 2024-01-06 01 02 03 04 05 06 07 + 08"));

            QTableWidget *grid = child<QTableWidget>(dialog, "GridStats");
            // Traced from the record: 03 is in all three draws, so it counts 3 and is marked hot.
            // 33 is only in 2024001, giving a count of 1 and the 2 of "two draws ago". 08 appears
            // only after the "+" of 2024003, so its count is 0 and it is marked cold.
            QCOMPARE(statsRow(grid, QStringLiteral("03")), (QStringList{"03", "3", "0", "0", "0", "热"}));
            QCOMPARE(statsRow(grid, QStringLiteral("33")), (QStringList{"33", "1", "0", "2", "2", ""}));
            QCOMPARE(statsRow(grid, QStringLiteral("08")), (QStringList{"08", "0", "1", "3", "3", "冷"}));

            NumberChart *chart = child<NumberChart>(dialog, "ChartNumbers");
            // Bar heights follow the counts, 3 against 1, and 08 with a count of 0 has no bar at
            // all. grab() paints the widget, so the pixel at the centre of bar 3 shows the colour
            // it is really drawn with.
            QVERIFY(chart->barRect(3).height() > chart->barRect(33).height());
            QVERIFY(chart->barRect(8).isEmpty());
            const QImage picture = chart->grab().toImage();
            QCOMPARE(picture.pixelColor(chart->barRect(3).center()), NumberChart::HotColor);

            // The same file again adds nothing.
            importInDialog(dialog, record);
            // The messages are checked again after the second import. Identical issues are counted
            // as already present, not added twice.
            QVERIFY(child<QPlainTextEdit>(dialog, "MemoMessages")->toPlainText().contains(
                QStringLiteral("读到 3 期，新增 0 期，已有 3 期")));
        });
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        menu->findChild<QAction *>(QStringLiteral("ActionDrawHistory"))->trigger();
        // Exactly one dialog was shown, and it is the one the action names.
        QCOMPARE(answers.shown, QStringList{"FrmDrawHistory"});
        // Kept for the next time, sorted by issue number.
        QFile stored(DefaultHistoryPath());
        // The stored file holds the heading and the markup line nowhere. It uses blanks, a " + "
        // before any special number and CRLF line ends, ordered by issue: 2024001, 2024002,
        // 2024003.
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("2024001 2024-01-02 03 07 12 18 25 30 33 + 09\r\n"
                                              "2024002 2024-01-04 03 07 12 18 25 30 40\r\n"
                                              "2024003 2024-01-06 01 02 03 04 05 06 07 + 08\r\n"));
    }

    void namesAFileItCannotImport()
    {
        QTemporaryDir dir;
        // Built directly, with its own history path and no bets.
        TFrmDrawHistory dialog(dir.filePath(QStringLiteral("history.txt")), {});
        // The responder stands in for the file picker and names a file that does not exist. It is
        // cleared right after the click so that no later test gets this answer.
        OpenDialog::setResponder([&](const QString &, const QString &) { return dir.filePath(QStringLiteral("none.csv")); });
        QTest::mouseClick(dialog.BtnBrowse, Qt::LeftButton);
        OpenDialog::setResponder({});
        // A failed import writes a message, leaves the history empty and creates no history file.
        QVERIFY(dialog.MemoMessages->toPlainText().startsWith(QStringLiteral("找不到文件")));
        QVERIFY(dialog.history().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("history.txt"))));
    }

    // The worked bets over the record: the first bet holds 6 of 2024001 and its special
    // number (二等奖) and 6 of 2024002 (三等奖, no special number recorded).
    void checksTheBetListOverTheHistory()
    {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("record.csv"));
        writeFile(record, RecordFile);
        // One bet of seven numbers, with extra blanks before, after and between them. Against
        // 2024003 it matches only 03 and 07, so that draw wins nothing and only 2 of the 3 draws
        // win.
        const QStringList bets{QStringLiteral(" 03  07  09  12  18  25  30 ")};
        TFrmDrawHistory dialog(dir.filePath(QStringLiteral("history.txt")), bets);
        importInDialog(dialog, record);
        // The check is only offered once there is history to check against.
        QVERIFY(dialog.BtnCheckHistory->isEnabled());
        QTest::mouseClick(dialog.BtnCheckHistory, Qt::LeftButton);
        const QString text = dialog.MemoMessages->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("1 注，对照 3 期开奖：2 期有中奖\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2024001 2024-01-02 03 07 12 18 25 30 33 + 09：二等奖 1 注\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2024002 2024-01-04 03 07 12 18 25 30 40：三等奖 1 注\n")), qPrintable(text));
        // One bet over 3 draws makes 3 bets costing 6, so 2 each. The result of -6 is the cost
        // with nothing earned against it.
        QVERIFY2(text.contains(QStringLiteral("投注：3 注，6 元\n盈亏：-6 元\n")), qPrintable(text));
    }

    void prizeSettingsAreCheckedAndRemembered()
    {
        // MessageLog stays empty, which shows the refusal of an empty fixed tier is reported in
        // the dialog's label, not in a message box.
        MessageLog log;
        int round = 0;
        DialogAnswers answers([&](QDialog &dialog) {
            ++round;
            // Tiers are numbered 1 to 7 in the edit names EditPrize1 to EditPrize7.
            auto edit = [&](int tier) { return child<QLineEdit>(dialog, qPrintable(QStringLiteral("EditPrize%1").arg(tier))); };
            if (round == 1) {
                QCOMPARE(edit(1)->text(), QString());
                QCOMPARE(edit(1)->placeholderText(), QStringLiteral("未定"));
                QCOMPARE(edit(4)->text(), QStringLiteral("200"));
                edit(3)->setText(QStringLiteral("3000"));
                edit(7)->clear();
                QTest::mouseClick(child<QPushButton>(dialog, "BtnOK"), Qt::LeftButton);
                // A fixed tier left empty: said in the dialog, which stays open.
                QCOMPARE(child<QLabel>(dialog, "LabelMessage")->text(), QStringLiteral("七等奖的奖金是固定的，不能不填"));
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
                edit(7)->setText(QStringLiteral("6"));
                QTest::mouseClick(child<QPushButton>(dialog, "BtnOK"), Qt::LeftButton);
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            } else {
                // Opened again: what was kept.
                QCOMPARE(edit(3)->text(), QStringLiteral("3000"));
                QCOMPARE(edit(7)->text(), QStringLiteral("6"));
                QTest::mouseClick(child<QPushButton>(dialog, "BtnCancel"), Qt::LeftButton);
            }
        });
        QVERIFY(ShowPrizeSettings(nullptr));
        // Tiers 1 to 7 in order, with "?" where no amount is set. Tiers 1 and 2 were left unset,
        // 3000 and 6 are the values entered, and 200, 50 and 10 are unchanged.
        QCOMPARE(PrizeSettingsSyntax(LoadPrizeSettings()), QStringLiteral("? ? 3000 200 50 10 6"));
        // The second opening is cancelled, so the call returns false and nothing changes.
        QVERIFY(!ShowPrizeSettings(nullptr));
        QCOMPARE(round, 2);
        QVERIFY(log.records.isEmpty());
    }

    void analysesThePrizesOfTheBetList()
    {
        auto form = makeShownForm();
        // These clicks, followed by BtnCreate, fill the bet list that the analysis reads.
        clickBalls(*form, WorkedSelection);
        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("BtnCreate")), Qt::LeftButton);
        QString shown;
        DialogAnswers answers([&](QDialog &dialog) {
            // The cast assumes that the only dialog this action opens is the prize analysis.
            auto &analysis = static_cast<TFrmPrizeAnalysis &>(dialog);
            QCOMPARE(analysis.Label1->text(), QStringLiteral("投注列表中的 2 注，每期投注 4 元"));
            // Counted on a worker thread; the dialog follows once it is done.
            QTRY_VERIFY_WITH_TIMEOUT(analysis.counted(), 120000);
            QVERIFY(analysis.BtnCopy->isEnabled());
            shown = analysis.MemoAnalysis->toPlainText();
        });
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        menu->findChild<QAction *>(QStringLiteral("ActionPrizeAnalysis"))->trigger();
        QCOMPARE(answers.shown, QStringList{"FrmPrizeAnalysis"});
        QVERIFY2(shown.contains(QStringLiteral("至少中一个奖：")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("投注 4 元")), qPrintable(shown));
    }

    void noPrizeAnalysisOfAnEmptyList()
    {
        MessageLog log;
        DialogAnswers answers([](QDialog &) {});
        // An empty bet list opens no dialog and logs exactly one message.
        ShowPrizeAnalysis(nullptr, {});
        QVERIFY(answers.shown.isEmpty());
        QCOMPARE(log.records.size(), 1);
        QCOMPARE(log.records[0].text, QStringLiteral("投注列表中没有投注号码"));
    }
};

// QTEST_MAIN supplies main(). The class is declared in this .cpp with Q_OBJECT, so its moc output
// is included at the end.
QTEST_MAIN(TestHistoryDialogs)
#include "test_history_dialogs.moc"
