// The main form's bankers, its whole menu of guarantees, the conditions dialog and the
// wheels built on the spot, driven by object names. Every wheel the form lists is
// checked by the tests' own count over all C(40,7) draws (BruteForcePromise.h).

#include "WheelFormFixture.h"

#include "BruteForcePromise.h"
#include "platform/ModalDialogs.h"
#include "wheel/ConditionRow.h"
#include "wheel/Selection.h"
#include "wheel/UnitConditions.h"
#include "wheel/UnitWinAnalysis.h"
#include "wheel/WheelBuildRunner.h"
#include "wheel/guarantee/Guarantee.h"
#include "wheel/guarantee/PromiseText.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quorbel;
using namespace wheelform;

namespace {

// Drives the main form TFrmSortivo the way a player would, finding its widgets by object name:
// ball right-clicks mark bankers, the rule box picks a guarantee, the build button runs a wheel,
// and the bet list is read back as numbers. The listed bets are then checked against the tests'
// own brute-force count, and the promise line is compared with PromiseText for the same request.
// The conditions dialog and the analysis dialog are answered through DialogAnswers callbacks, and
// message boxes are caught by MessageLog. A QTemporaryDir serves as the settings store and is
// reset before every test, so each test starts without stored conditions. Within one test the
// store is shared, so a second form can read what the first one saved. The lookup helper stops the
// whole run with qFatal when a name is not found, so a renamed widget shows up as a named error
// instead of a null dereference.
template <typename T>
T *child(QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// A right-click on a ball, as the window system reports it.
void rightClickBall(TFrmSortivo &form, int n)
{
    // A local point of (10,10) and its global mapping make the event look like a mouse right-click
    // on the ball. sendEvent delivers it synchronously, so the banker state has already changed
    // when this returns.
    ImageControl *ball = SortivoProbe::ball(form, n);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), ball->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(ball, &event);
}

// On an unknown rule QVERIFY records the failure and returns from this helper only. The calling
// test then goes on with the rule it already had.
void chooseRule(TFrmSortivo &form, const QString &rule)
{
    QComboBox *box = SortivoProbe::ruleBox(form);
    const int index = box->findText(rule);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand for the form to react.
    Q_EMIT box->activated(index);
}

// The panel that is visible while a build started by the button is still running.
QWidget *buildPanel(TFrmSortivo &form)
{
    return child<QWidget>(form, QStringLiteral("PanelBuild"));
}

// Presses 生成投注组合 and waits until a build started by it has ended.
void generate(TFrmSortivo &form)
{
    QTest::mouseClick(child<QWidget>(form, QStringLiteral("BtnCreate")), Qt::LeftButton);
    // A build that ends inside the click, such as one from a formula, never shows the panel, so
    // this wait passes at once. A search gets up to two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(!buildPanel(form)->isVisible(), 120000);
}

// Each non-empty line is one bet, and runs of spaces are skipped. For example " 03  07  09 "
// becomes {3, 7, 9}, since toInt reads "03" as 3.
QVector<QVector<qint32>> listedBets(TFrmSortivo &form)
{
    QVector<QVector<qint32>> bets;
    const QStringList lines = SortivoProbe::betList(form)->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QVector<qint32> bet;
        for (const QString &number : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            bet << number.toInt();
        bets << bet;
    }
    return bets;
}

// A hidden label gives an empty string, so comparing it with an expected promise fails when no
// promise is shown.
QString promiseShown(TFrmSortivo &form)
{
    QLabel *label = child<QLabel>(form, QStringLiteral("LabelPromise"));
    return label->isVisible() ? label->text() : QString();
}

// Turns the int vectors of the data tables into the qint32 vectors that the form and the
// brute-force checker take.
QVector<qint32> toNumbers(const QVector<int> &numbers)
{
    return QVector<qint32>(numbers.begin(), numbers.end());
}

// A k outside 0..n gives 0, which keeps sums such as binomial(20, 7 - odd) correct. The
// multiplicative loop stays exact because after step i the value is C(n-k+i, i). For
// binomial(5,2): 1*4/1 = 4, then 4*5/2 = 10.
std::int64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

} // namespace

class TestGuaranteeForm : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, and its directory is removed when the object is destroyed.
    QTemporaryDir m_config;

private Q_SLOTS:
    // Runs once before the first test, creating the settings store that init then renews before
    // each test.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // The conditions are kept in the user's settings store: a fresh one for the tests.
        useFreshSettingsStore(m_config);
        isolateFromNetwork();
        installFormulaFile();
    }

    void init()
    {
        // Each test starts without stored conditions, on Windows too.
        useFreshSettingsStore(m_config);
    }

    // The rule box holds nine guarantees in this order with the first one chosen. It sits at a
    // fixed pixel rectangle, and a fresh form shows no promise and no build panel.
    void startsAsAlwaysWithTheWholeMenuAfterTheTwoRules()
    {
        auto form = makeShownForm();
        QComboBox *box = SortivoProbe::ruleBox(*form);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"中7保6", "中7保5", "中7保4", "中6保6", "中6保5", "中6保4", "中5保5", "中5保4", "中4保4"}));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->geometry(), QRect(265, 424, 65, 21));
        QCOMPARE(SortivoProbe::label3(*form)->text(), QStringLiteral("已选号码 0 个"));
        QVERIFY(!child<QLabel>(*form, QStringLiteral("LabelPromise"))->isVisible());
        QVERIFY(!buildPanel(*form)->isVisible());
    }

    // Bankers are kept in the order they were marked (25, then 3). The selection line lists them
    // first in brackets in that order, followed by the other numbers in click order.
    void rightClickMarksAndUnmarksBankers()
    {
        MessageLog log;
        auto form = makeShownForm();
        clickBalls(*form, {12, 3, 25, 7, 30});
        rightClickBall(*form, 25);
        rightClickBall(*form, 3);
        QCOMPARE(SortivoProbe::bankers(*form), (QVector<qint32>{25, 3}));
        // Ball n uses picture index n-1, so ball 25 is compared with picture 24.
        QVERIFY(samePicture(SortivoProbe::ball(*form, 25)->picture(), SortivoProbe::bankerPictures(*form).picture(24)));
        // The banker picture must differ from the selected one, otherwise the check above would
        // pass without any mark.
        QVERIFY(!samePicture(SortivoProbe::bankerPictures(*form).picture(24), SortivoProbe::down(*form).picture(24)));
        QCOMPARE(SortivoProbe::labelSel(*form)->text(), QStringLiteral("[25]  [03]  12  07  30  "));
        QCOMPARE(SortivoProbe::label3(*form)->text(), QStringLiteral("已选号码 5 个（胆码 2 个，拖码 3 个） "));

        rightClickBall(*form, 25); // unmarks
        QCOMPARE(SortivoProbe::bankers(*form), (QVector<qint32>{3}));
        QVERIFY(ballShowsItsState(*form, 25));
        clickBall(*form, 3); // deselecting a banker drops the mark too
        QVERIFY(SortivoProbe::bankers(*form).isEmpty());
        // Once 3 is deselected, the line falls back to plain click order with 25 unbracketed. No
        // message box has appeared during the whole test.
        QCOMPARE(SortivoProbe::labelSel(*form)->text(), QStringLiteral("12  25  07  30  "));
        QCOMPARE(SortivoProbe::label3(*form)->text(), QStringLiteral("已选号码 4 个 "));
        QVERIFY(log.records.isEmpty());
    }

    // Each row gives the balls selected, the bankers marked first, the ball whose marking must be
    // refused and the exact text of the hint box.
    void bankersAreRefusedWhereTheyCannotBe_data()
    {
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<QVector<int>>("marked");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("not selected") << QVector<int>{1, 2, 3} << QVector<int>{} << 9 << QStringLiteral("请先选中 09，再把它设为胆码");
        // Nine numbers are selected and six of them are bankers, so marking 7 would make a seventh
        // banker.
        QTest::newRow("a seventh") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QVector<int>{1, 2, 3, 4, 5, 6} << 7
                                   << QStringLiteral("胆码最多 6 个");
    }

    void bankersAreRefusedWhereTheyCannotBe()
    {
        QFETCH(QVector<int>, selected);
        QFETCH(QVector<int>, marked);
        QFETCH(int, refused);
        QFETCH(QString, message);
        MessageLog log;
        auto form = makeShownForm();
        clickBalls(*form, selected);
        for (int n : marked)
            rightClickBall(*form, n);
        // Saved so the refusal can be shown to leave the selection line untouched.
        const QString line = SortivoProbe::labelSel(*form)->text();
        rightClickBall(*form, refused);
        // Exactly one hint box is shown, with caption 提示. The banker list stays as it was marked,
        // so the refused ball was not added.
        QCOMPARE(log.records.size(), 1);
        QCOMPARE(log.records[0].text, message);
        QCOMPARE(log.records[0].caption, QStringLiteral("提示"));
        QCOMPARE(SortivoProbe::bankers(*form), toNumbers(marked));
        QCOMPARE(SortivoProbe::labelSel(*form)->text(), line);
    }

#ifndef Q_OS_WIN // Wine has no Arial: the widths are those of a stand-in face
    // Twenty-five numbers, 16 to 40, are entered in two steps with a rule change in between. The
    // selection line's font must shrink until the trimmed text fits the label's width. It must
    // return to the 15-pixel face once the board is cleared and a single number is picked.
    void twentyFiveNumbersFitTheSelectionLine()
    {
        auto form = makeShownForm();
        QLabel *line = SortivoProbe::labelSel(*form);
        QVector<int> numbers;
        for (int n = 16; n <= 40; ++n)
            numbers << n;
        clickBalls(*form, numbers.mid(0, 16));
        QCOMPARE(line->font().pixelSize(), 15); // 16 numbers: the design face
        chooseRule(*form, QStringLiteral("中6保5"));
        clickBalls(*form, numbers.mid(16));
        rightClickBall(*form, 40);
        QCOMPARE(SortivoProbe::selected(*form).size(), 25);
        QVERIFY(line->text().startsWith(QStringLiteral("[40]  16  ")));
        QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text().trimmed()) <= line->width());
        QVERIFY(line->font().pixelSize() < 15);
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnClear")), Qt::LeftButton);
        clickBall(*form, 3);
        QCOMPARE(line->font().pixelSize(), 15);
    }
#endif

    // Clearing the board must drop the banker marks as well, and the ball's picture must match its
    // plain state again.
    void clearingTheBoardClearsTheBankers()
    {
        auto form = makeShownForm();
        clickBalls(*form, {4, 5, 6});
        rightClickBall(*form, 5);
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnClear")), Qt::LeftButton);
        QVERIFY(SortivoProbe::bankers(*form).isEmpty());
        QVERIFY(ballShowsItsState(*form, 5));
    }

    // Every wheel the form builds on the spot keeps its promise, counted by brute force.
    void wheelsBuiltOnTheSpotKeepTheirPromise_data()
    {
        // The where column holds condition text parsed with tolerance 1 in the proven mode. An
        // empty cell means no conditions at all.
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<QVector<int>>("bankers");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("where");
        QTest::newRow("中6保5 on 10, no formula") << QVector<int>{12, 3, 25, 7, 30, 18, 9, 21, 14, 33} << QVector<int>{}
                                                  << QStringLiteral("中6保5") << QString();
        QTest::newRow("中7保6 on 12, two bankers") << QVector<int>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}
                                                   << QVector<int>{7, 22} << QStringLiteral("中7保6") << QString();
        QTest::newRow("中7保5 on 18 numbers") << QVector<int>{1, 2, 3, 5, 8, 13, 14, 15, 17, 19, 20, 21, 24, 26, 29, 33, 37, 40}
                                              << QVector<int>{} << QStringLiteral("中7保5") << QString();
        QTest::newRow("中7保6 proven under conditions, tolerance 1")
            << QVector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35} << QVector<int>{} << QStringLiteral("中7保6")
            << QStringLiteral("sum=100-180 odd=2-5 ac=4-15");
    }

    void wheelsBuiltOnTheSpotKeepTheirPromise()
    {
        QFETCH(QVector<int>, selected);
        QFETCH(QVector<int>, bankers);
        QFETCH(QString, rule);
        QFETCH(QString, where);
        MessageLog log;
        auto form = makeShownForm();
        // A short value for this build. The cancel and failure tests set 120 so that a build is
        // still running when they act.
        SortivoProbe::buildSeconds(*form) = 0.5;
        if (!where.isEmpty())
            SortivoProbe::conditions(*form) = StoredConditions{ParseConditions(where, 1), ConditionMode::Proven};
        chooseRule(*form, rule);
        // Selections larger than MaxSelectedCount need the wide-selection action from the board
        // menu first. The menu is owned here and deleted when the block ends.
        if (selected.size() > MaxSelectedCount) {
            std::unique_ptr<QMenu> menu(SortivoProbe::boardMenu(*form));
            menu->findChild<QAction *>(QStringLiteral("ActionWideSelection"))->trigger();
        }
        clickBalls(*form, selected);
        // Confirms that every click was accepted before bankers are marked.
        QCOMPARE(SortivoProbe::selected(*form).size(), selected.size());
        for (int n : bankers)
            rightClickBall(*form, n);
        generate(*form);
        // The failure message shows the first logged text. The ternary keeps an empty log from
        // being indexed.
        QVERIFY2(log.records.isEmpty(), log.records.isEmpty() ? "" : qPrintable(log.records[0].text));

        const QVector<QVector<qint32>> bets = listedBets(*form);
        QVERIFY(!bets.isEmpty());
        const Guarantee guarantee = ParseGuarantee(rule);
        const ConditionSet conditions = SortivoProbe::conditions(*form).conditions;
        QVERIFY(bruteforce::BetsWellFormed(toNumbers(selected), toNumbers(bankers), conditions, bets));
        const bruteforce::Outcome outcome =
            bruteforce::Check(toNumbers(selected), toNumbers(bankers), guarantee.match, guarantee.keep, conditions, bets);
        QVERIFY(outcome.passing > 0);
        QCOMPARE(outcome.passingKept, outcome.passing);

        // The same numbers, bankers, guarantee and conditions as the build, so PromiseText must
        // produce the very line the form shows.
        WheelRequest request;
        request.numbers = toNumbers(selected);
        request.bankers = toNumbers(bankers);
        request.guarantee = guarantee;
        request.conditions = conditions;
        QCOMPARE(promiseShown(*form), PromiseText(request));
    }

    // Under the first rule, nine numbers are served from a formula. The bets appear inside the
    // click without a visible build panel, each written as zero-padded numbers in ascending order.
    void aShippedFormulaOfTheTwoRulesStillMakesTheBets()
    {
        auto form = makeShownForm();
        clickBalls(*form, {12, 3, 25, 7, 30, 18, 9, 21, 14});
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        QVERIFY(!buildPanel(*form)->isVisible());
        QCOMPARE(SortivoProbe::betList(*form)->toPlainText(),
                 QStringLiteral(" 03  07  09  12  18  25  30 \n 07  09  14  18  21  25  30 "));
        QCOMPARE(promiseShown(*form), QStringLiteral("开出的 7 个号码都在您选的 9 个号码中时，保证至少有一注中 6 个。"));
    }

    // A formula of the table is the wheel as it stands (the shipped file is proven when it
    // is made): these two rows only show that they, not a search, make the bets.
    void aShippedFormulaOfAFurtherGuaranteeMakesTheBets()
    {
        // Rows index the selection in click order (12, 3, 25, 7, 30, 18, 9, 21, 14), and each bet
        // is then sorted. Row 1..7 takes 12, 3, 25, 7, 30, 18, 9, which gives 03 07 09 12 18 25
        // 30. Row 3..9 gives 07 09 14 18 21 25 30. FullCount 36 is C(9,7), shown as 36 full bets
        // against the formula's 2 rows.
        auto form = makeShownForm();
        TSortivo_GS formula;
        formula.Name = QStringLiteral("选9中6保5");
        formula.BetSize = 7;
        formula.FullCount = 36;
        formula.Rows = {{1, 2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8, 9}};
        SortivoProbe::formulas(*form).append(formula);
        chooseRule(*form, QStringLiteral("中6保5"));
        clickBalls(*form, {12, 3, 25, 7, 30, 18, 9, 21, 14});
        QCOMPARE(SortivoProbe::label3(*form)->text(), QStringLiteral("已选号码 9 个 [复式投注数量 36 注，缩水投注数量 2 注]"));
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        QVERIFY(!buildPanel(*form)->isVisible());
        QCOMPARE(SortivoProbe::betList(*form)->toPlainText(),
                 QStringLiteral(" 03  07  09  12  18  25  30 \n 07  09  14  18  21  25  30 "));
        QCOMPARE(promiseShown(*form), QStringLiteral("开出的号码中至少有 6 个在您选的 9 个号码中时，保证至少有一注中 5 个。"));
    }

    // In the filter mode the promise line starts with 按条件过滤：. It must state two shares taken from
    // the brute-force count for the default 中7保6 with no bankers: draws passing the conditions out
    // of all draws, and covered draws still kept out of all covered draws.
    void theFilterWayStatesTheSharesStillKept()
    {
        MessageLog log;
        auto form = makeShownForm();
        SortivoProbe::buildSeconds(*form) = 0.3;
        SortivoProbe::conditions(*form) = StoredConditions{ParseConditions(QStringLiteral("odd=3-4")), ConditionMode::Filter};
        const QVector<int> selected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        clickBalls(*form, selected);
        generate(*form);
        QVERIFY(log.records.isEmpty());
        const QVector<QVector<qint32>> bets = listedBets(*form);
        const bruteforce::Outcome outcome =
            bruteforce::Check(toNumbers(selected), {}, 7, 6, SortivoProbe::conditions(*form).conditions, bets);
        const QString shown = promiseShown(*form);
        QVERIFY2(shown.startsWith(QStringLiteral("按条件过滤：")), qPrintable(shown));
        QVERIFY2(shown.contains(ShareText(outcome.drawsKept, outcome.draws)), qPrintable(shown));
        QVERIFY2(shown.contains(ShareText(outcome.passingKept, outcome.passing)), qPrintable(shown));
    }

    // Each row is a request the form must refuse with a 警告 box whose text contains the message
    // fragment. In the first row, odd=7 and sum=100 together leave no draw. In the second, seven
    // numbers fall below the range of 8 to 25. In the last, 25 numbers under 中5保4 with conditions
    // cannot take the proven way.
    void badRequestsAreRefusedAndTheListStays_data()
    {
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        QTest::newRow("no draw passes") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringLiteral("中6保5")
                                        << QStringLiteral("odd=7 sum=100") << QStringLiteral("没有任何开奖号码能满足这些条件");
        QTest::newRow("too few numbers") << QVector<int>{1, 2, 3, 4, 5, 6, 7} << QStringLiteral("中6保5") << QString()
                                         << QStringLiteral("请选 8 到 25 个号码（现选 7 个）");
        QVector<int> all25;
        for (int n = 1; n <= 25; ++n)
            all25 << n;
        QTest::newRow("proven way unavailable") << all25 << QStringLiteral("中5保4") << QStringLiteral("odd=2-5")
                                                << QStringLiteral("请改用“过滤”方式");
    }

    void badRequestsAreRefusedAndTheListStays()
    {
        QFETCH(QVector<int>, selected);
        QFETCH(QString, rule);
        QFETCH(QString, where);
        QFETCH(QString, message);
        MessageLog log;
        auto form = makeShownForm();
        // A first build from nine numbers puts a list on screen. Clearing the board then empties
        // the selection, while the test later shows that the list itself stays.
        clickBalls(*form, {12, 3, 25, 7, 30, 18, 9, 21, 14});
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        const QString before = SortivoProbe::betList(*form)->toPlainText();
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnClear")), Qt::LeftButton);
        if (!where.isEmpty())
            SortivoProbe::conditions(*form) = StoredConditions{ParseConditions(where), ConditionMode::Proven};
        chooseRule(*form, rule);
        clickBalls(*form, selected);
        generate(*form);
        QCOMPARE(log.records.size(), 1);
        QVERIFY2(log.records[0].text.contains(message), qPrintable(log.records[0].text));
        QCOMPARE(log.records[0].caption, QStringLiteral("警告"));
        // The refused build leaves the earlier list exactly as it was.
        QCOMPARE(SortivoProbe::betList(*form)->toPlainText(), before);
    }

    // The nine numbers of the first build stay selected, so clicking eleven more gives 9 + 11 =
    // 20. The long time value keeps that search running until it is cancelled.
    void aCancelledBuildLeavesTheEarlierBets()
    {
        MessageLog log;
        auto form = makeShownForm();
        clickBalls(*form, {12, 3, 25, 7, 30, 18, 9, 21, 14});
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        const QString before = SortivoProbe::betList(*form)->toPlainText();
        SortivoProbe::buildSeconds(*form) = 120;
        chooseRule(*form, QStringLiteral("中6保5")); // up to 25 numbers, built on the spot
        clickBalls(*form, {1, 2, 4, 5, 6, 8, 10, 11, 13, 15, 16});
        QCOMPARE(SortivoProbe::selected(*form).size(), 20);
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        QVERIFY(buildPanel(*form)->isVisible());
        QProgressBar *progress = child<QProgressBar>(*form, QStringLiteral("BuildProgress"));
        // Waits until the progress text reports a best count so far, so the cancel hits a search
        // that is actually under way.
        QTRY_VERIFY_WITH_TIMEOUT(progress->format().startsWith(QStringLiteral("目前最少")), 120000);
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("BtnCancelBuild")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!buildPanel(*form)->isVisible(), 120000);
        // After cancelling, the list must still hold the earlier bets and no message box may have
        // appeared.
        QCOMPARE(SortivoProbe::betList(*form)->toPlainText(), before);
        QVERIFY(log.records.isEmpty());
    }

    // A build whose proof fails reports an error: the list keeps the earlier bets.
    void aFailedBuildShowsAnErrorAndNoList()
    {
        MessageLog log;
        auto form = makeShownForm();
        clickBalls(*form, {12, 3, 25, 7, 30, 18, 9, 21, 14});
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        const QString before = SortivoProbe::betList(*form)->toPlainText();
        SortivoProbe::buildSeconds(*form) = 120;
        chooseRule(*form, QStringLiteral("中6保5"));
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        // The runner is found among the form's children by name. Its failed signal is emitted
        // directly, so the test does not depend on a search actually failing.
        WheelBuildRunner *runner = form->findChild<WheelBuildRunner *>(QStringLiteral("WheelBuildRunner"));
        QVERIFY(runner);
        Q_EMIT runner->failed(QStringLiteral("第 3 种开奖没有一注中 5 个"), false);
        QTRY_VERIFY_WITH_TIMEOUT(!buildPanel(*form)->isVisible(), 120000);
        QCOMPARE(log.records.size(), 1);
        // The failure is reported with the error icon and carries the runner's text. The list
        // keeps the earlier bets, and the promise line does not announce the failed rule's 中 5 个.
        QCOMPARE(log.records[0].icon, MessageIcon::Error);
        QVERIFY2(log.records[0].text.contains(QStringLiteral("第 3 种开奖没有一注中 5 个")), qPrintable(log.records[0].text));
        QCOMPARE(SortivoProbe::betList(*form)->toPlainText(), before);
        QVERIFY(!promiseShown(*form).contains(QStringLiteral("中 5 个")));
    }

    void theConditionsDialogCountsAsThePlayerTypesAndIsRemembered()
    {
        auto form = makeShownForm();
        clickBalls(*form, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        QTest::mouseClick(child<QWidget>(*form, QStringLiteral("BtnCreate")), Qt::LeftButton);
        const QVector<QVector<qint32>> bets = listedBets(*form);
        QCOMPARE(bets.size(), 14); // the fixture's formula for 10 numbers
        std::unique_ptr<QMenu> menu(SortivoProbe::boardMenu(*form));
        QAction *open = menu->findChild<QAction *>(QStringLiteral("ActionConditions"));
        QVERIFY(open);
        QString shownDraws, shownPromise, shownBets, emptyRangeError;
        bool okWhenEmpty = true;
        // The callback runs while the modal dialog is open. It first sets an empty odd range (low
        // 4, high 2) to record the error text and the disabled OK button. It then sets 4 to 5,
        // waits for the counts, and switches to filter mode with tolerance 1 before accepting.
        DialogAnswers answers([&](QDialog &dialog) {
            ConditionRow *odd = child<ConditionRow>(dialog, QStringLiteral("RowOdd"));
            odd->Check->setChecked(true);
            odd->Low[0]->setValue(4);
            odd->High[0]->setValue(2);
            QLabel *error = child<QLabel>(dialog, QStringLiteral("LabelError"));
            emptyRangeError = error->text();
            okWhenEmpty = child<QPushButton>(dialog, QStringLiteral("BtnOK"))->isEnabled();
            odd->Low[0]->setValue(4);
            odd->High[0]->setValue(5);
            auto *conditions = static_cast<TFrmConditions *>(&dialog);
            // The counts are refreshed after the values change, so the labels are read only once
            // the dialog reports them current.
            QTRY_VERIFY_WITH_TIMEOUT(conditions->countsUpToDate(), 120000);
            shownDraws = child<QLabel>(dialog, QStringLiteral("LabelDraws"))->text();
            shownPromise = child<QLabel>(dialog, QStringLiteral("LabelPromiseDraws"))->text();
            shownBets = child<QLabel>(dialog, QStringLiteral("LabelBets"))->text();
            child<QRadioButton>(dialog, QStringLiteral("RadioFilter"))->setChecked(true);
            child<QSpinBox>(dialog, QStringLiteral("SpinTolerance"))->setValue(1);
            dialog.accept();
        });
        open->trigger();
        QCOMPARE(answers.shown, QStringList{QStringLiteral("FrmConditions")});
        QVERIFY2(emptyRangeError.contains(QStringLiteral("是空的")), qPrintable(emptyRangeError));
        QVERIFY(!okWhenEmpty);
        // Odd counts 4 to 5 among 20 odd and 20 even numbers, counted from the definition.
        std::int64_t passing = 0;
        // C(20,4)*C(20,3) + C(20,5)*C(20,2) = 4845*1140 + 15504*190 = 8,469,060 draws out of
        // C(40,7) = 18,643,560.
        for (int odd = 4; odd <= 5; ++odd)
            passing += binomial(20, odd) * binomial(20, 7 - odd);
        QVERIFY2(shownDraws.contains(ShareText(passing, binomial(40, 7))), qPrintable(shownDraws));
        // The 10 selected numbers 1..10: 5 odd, 5 even; draws inside them are C(10,7).
        std::int64_t inside = 0;
        // C(5,4)*C(5,3) + C(5,5)*C(5,2) = 5*10 + 1*10 = 60 draws out of C(10,7) = 120.
        for (int odd = 4; odd <= 5; ++odd)
            inside += binomial(5, odd) * binomial(5, 7 - odd);
        QVERIFY2(shownPromise.contains(ShareText(inside, binomial(10, 7))), qPrintable(shownPromise));

        int betsPassing = 0;
        const ConditionSet odd = ParseConditions(QStringLiteral("odd=4-5"));
        // Each bet is taken by value and sorted before Failures reads it through its data pointer.
        // A bet counts as passing when Failures returns zero.
        for (QVector<qint32> bet : bets) {
            std::sort(bet.begin(), bet.end());
            betsPassing += bruteforce::Failures(odd, bet.data()) == 0;
        }
        QCOMPARE(shownBets, QStringLiteral("投注列表 14 注中满足条件的：%1 注").arg(betsPassing));
        QVERIFY(betsPassing > 0 && betsPassing < 14); // the count tells passing from failing bets
        // Accepting stores odd 4-5 with tolerance 1 in the filter mode. The status line then ends
        // with the count of conditions.
        const StoredConditions expected{ParseConditions(QStringLiteral("odd=4-5"), 1), ConditionMode::Filter};
        QVERIFY(SortivoProbe::conditions(*form) == expected);
        QVERIFY2(SortivoProbe::label3(*form)->text().endsWith(QStringLiteral("条件 1 项 ")),
                 qPrintable(SortivoProbe::label3(*form)->text()));
        // The next run finds them again.
        auto next = makeShownForm();
        QVERIFY(SortivoProbe::conditions(*next) == expected);
    }

    // 25 numbers under 中5保4 with conditions stored in the proven mode make the dialog, opened this
    // time from the bet list menu, note that only the filter way is possible. Rejecting it must
    // keep the stored mode.
    void theConditionsDialogSaysWhenOnlyTheFilterWayIsOffered()
    {
        auto form = makeShownForm();
        chooseRule(*form, QStringLiteral("中5保4"));
        QVector<int> all25;
        for (int n = 1; n <= 25; ++n)
            all25 << n;
        clickBalls(*form, all25);
        SortivoProbe::conditions(*form) = StoredConditions{ParseConditions(QStringLiteral("odd=2-5")), ConditionMode::Proven};
        QString note;
        DialogAnswers answers([&](QDialog &dialog) {
            note = child<QLabel>(dialog, QStringLiteral("LabelModeNote"))->text();
            dialog.reject();
        });
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        menu->findChild<QAction *>(QStringLiteral("ActionConditions"))->trigger();
        QVERIFY2(note.contains(QStringLiteral("只能用“过滤”方式")), qPrintable(note));
        QCOMPARE(SortivoProbe::conditions(*form).mode, ConditionMode::Proven); // cancelled: unchanged
    }

    // With 7 as banker, the analysis must name it and give the number of draws under the banker
    // promise as the brute-force count has it. Since the build is checked to cover all of them,
    // the share at six or more matches is that count over itself.
    void theAnalysisCountsTheDrawsOfTheBankersPromise()
    {
        MessageLog log;
        auto form = makeShownForm();
        SortivoProbe::buildSeconds(*form) = 0.3;
        const QVector<int> selected{1, 4, 7, 10, 13, 16, 19, 22, 25, 28};
        clickBalls(*form, selected);
        rightClickBall(*form, 7);
        generate(*form);
        QVERIFY(log.records.isEmpty());
        const bruteforce::Outcome outcome = bruteforce::Check(toNumbers(selected), {7}, 7, 6, {}, listedBets(*form));
        QString text;
        DialogAnswers answers([&](QDialog &dialog) {
            text = child<QPlainTextEdit>(dialog, QStringLiteral("MemoAnalysis"))->toPlainText();
        });
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        menu->findChild<QAction *>(QStringLiteral("ActionWinAnalysis"))->trigger();
        QVERIFY2(text.contains(QStringLiteral("胆码 07")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("的开奖共 %1 种").arg(outcome.draws)), qPrintable(text));
        // Every draw of the promise has a bet with 6: the share at 6 or more is all of them.
        QVERIFY2(text.contains(ShareText(outcome.draws, outcome.draws)), qPrintable(text));
    }
};

QTEST_MAIN(TestGuaranteeForm)
#include "test_guarantee_form.moc"
