// The conditions dialog's back-test: beside each condition and for the whole set, the
// share of the user's past draws that pass; the 重号 row against the last draw; the
// dialog without a history; 重号 remembered with the other settings. The history is a
// small one written into a settings folder of the test's own, and every share is
// counted here from the conditions' definitions.

#include "WheelFormFixture.h"

#include "homepage/UserRegistry.h"
#include "platform/ModalDialogs.h"
#include "wheel/ConditionRow.h"
#include "wheel/UnitConditions.h"
#include "wheel/guarantee/ConditionStore.h"
#include "wheel/guarantee/PromiseText.h"
#include "wheel/history/HistoryStore.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quorbel;
using namespace wheelform;

namespace {

template <typename T>
T *child(QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

QString labelText(QWidget &dialog, const char *name)
{
    return child<QLabel>(dialog, QLatin1String(name))->text();
}

void setRow(QWidget &dialog, const char *name, int low, int high)
{
    auto *row = child<ConditionRow>(dialog, QLatin1String(name));
    row->Check->setChecked(true);
    row->Low[0]->setValue(low);
    row->High[0]->setValue(high);
}

// Six draws, oldest first, chosen so that each condition below passes a different
// number of them (sums 28, 56, 168, 172, 140, 164; odd counts 4, 0, 4, 6, 4, 2; counts
// above 20: 0, 0, 7, 5, 3, 4; shared with the draw before: -, 3, 0, 1, 1, 1).
DrawHistory smallHistory()
{
    const SevenNumbers draws[] = {
        {1, 2, 3, 4, 5, 6, 7},       {2, 4, 6, 8, 10, 12, 14},   {21, 22, 23, 24, 25, 26, 27},
        {1, 11, 21, 31, 33, 35, 40}, {5, 10, 15, 20, 25, 30, 35}, {4, 10, 18, 24, 31, 38, 39},
    };
    DrawHistory history;
    int issue = 2024001;
    for (const SevenNumbers &numbers : draws)
        history.append({QString::number(issue++), QDate(), numbers, 0});
    return history;
}

int sumOf(const SevenNumbers &n)
{
    int sum = 0;
    for (int x : n)
        sum += x;
    return sum;
}

int oddOf(const SevenNumbers &n)
{
    int odd = 0;
    for (int x : n)
        odd += x % 2;
    return odd;
}

int bigOf(const SevenNumbers &n)
{
    int big = 0;
    for (int x : n)
        big += x > 20;
    return big;
}

int sharedWith(const SevenNumbers &a, const SevenNumbers &b)
{
    int shared = 0;
    for (int x : a)
        shared += std::count(b.begin(), b.end(), x) > 0;
    return shared;
}

std::int64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

QString rowShare(int passing, int tested)
{
    return QStringLiteral("历史 %1%（%2/%3）").arg(100.0 * passing / tested, 0, 'f', 1).arg(passing).arg(tested);
}

// The dialog opened on its own, with no selection and `listed` in the bet list.
std::unique_ptr<TFrmConditions> openDialog(const StoredConditions &initial, const QVector<TBet> &listed = {})
{
    auto dialog = std::make_unique<TFrmConditions>(initial, WheelRequest{}, listed);
    dialog->show();
    return dialog;
}

} // namespace

class TestConditionsBackTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // The settings and the history file live in the user's configuration folder.
        useFreshSettingsStore(m_config);
        isolateFromNetwork();
        installFormulaFile();
    }

    void init()
    {
        // Each test starts without settings or history.
        useFreshSettingsStore(m_config);
        QFile::remove(DefaultHistoryPath());
    }

    void eachRowAndTheWholeSetShowTheirShareOfThePastDraws()
    {
        const DrawHistory history = smallHistory();
        SaveHistory(DefaultHistoryPath(), history);
        auto dialog = openDialog(StoredConditions{});
        setRow(*dialog, "RowSum", 100, 180);
        setRow(*dialog, "RowOdd", 3, 5);
        setRow(*dialog, "RowBig", 4, 5);
        dialog->SpinTolerance->setValue(1);

        int sum = 0, odd = 0, big = 0, whole = 0;
        for (const HistoryDraw &draw : history) {
            const bool sumPasses = sumOf(draw.numbers) >= 100 && sumOf(draw.numbers) <= 180;
            const bool oddPasses = oddOf(draw.numbers) >= 3 && oddOf(draw.numbers) <= 5;
            const bool bigPasses = bigOf(draw.numbers) >= 4 && bigOf(draw.numbers) <= 5;
            sum += sumPasses;
            odd += oddPasses;
            big += bigPasses;
            whole += (!sumPasses + !oddPasses + !bigPasses) <= 1;
        }
        QCOMPARE(labelText(*dialog, "HistorySum"), rowShare(sum, 6));
        QCOMPARE(labelText(*dialog, "HistoryOdd"), rowShare(odd, 6));
        QCOMPARE(labelText(*dialog, "HistoryBig"), rowShare(big, 6));
        QCOMPARE(labelText(*dialog, "HistoryAc"), QString()); // not ticked: no share
        QCOMPARE(labelText(*dialog, "LabelHistoryDraws"), QStringLiteral("历史开奖中满足条件的：%1").arg(ShareText(whole, 6)));
        // The same counted by hand from the figures above.
        QCOMPARE((QVector<int>{sum, odd, big, whole}), (QVector<int>{4, 3, 2, 4}));

        // 重号 joins the set as one more condition under the tolerance; it is tested
        // from the second draw on, each against the draw before it.
        setRow(*dialog, "RowRepeats", 1, 2);
        int repeats = 0, wholeWithRepeats = 0;
        for (int d = 1; d < history.size(); ++d) {
            const SevenNumbers &n = history[d].numbers;
            const int shared = sharedWith(n, history[d - 1].numbers);
            const int failures = !(sumOf(n) >= 100 && sumOf(n) <= 180) + !(oddOf(n) >= 3 && oddOf(n) <= 5)
                                 + !(bigOf(n) >= 4 && bigOf(n) <= 5) + !(shared >= 1 && shared <= 2);
            repeats += shared >= 1 && shared <= 2;
            wholeWithRepeats += failures <= 1;
        }
        QCOMPARE((QVector<int>{repeats, wholeWithRepeats}), (QVector<int>{3, 3}));
        QCOMPARE(labelText(*dialog, "HistoryRepeats"), rowShare(repeats, 5));
        QCOMPARE(labelText(*dialog, "LabelHistoryDraws"),
                 QStringLiteral("历史开奖中满足条件的：%1").arg(ShareText(wholeWithRepeats, 5)));
        QVERIFY(!labelText(*dialog, "LabelRepeatsNote").isEmpty());
        QVERIFY(dialog->BtnOK->isEnabled());
    }

    void theRepeatsRowCountsAgainstTheLastDraw()
    {
        const DrawHistory history = smallHistory();
        SaveHistory(DefaultHistoryPath(), history);
        const SevenNumbers &last = history.back().numbers;
        // Listed bets: the last draw itself (7 shared), one sharing 1 and one sharing 2.
        const QVector<TBet> listed{{4, 10, 18, 24, 31, 38, 39}, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 4, 5, 6, 10, 17}};
        auto dialog = openDialog(StoredConditions{}, listed);
        QVERIFY(dialog->RowRepeats->isEnabled());
        QVERIFY2(dialog->RowRepeats->toolTip().contains(QStringLiteral("04 10 18 24 31 38 39")),
                 qPrintable(dialog->RowRepeats->toolTip()));
        QCOMPARE(labelText(*dialog, "LabelRepeatsNote"), QString()); // said only when ticked
        setRow(*dialog, "RowRepeats", 1, 2);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->countsUpToDate(), 120000);
        // Of all C(40,7) draws, those sharing k numbers with the last draw: C(7,k) C(33,7-k).
        const std::int64_t passing = binomial(7, 1) * binomial(33, 6) + binomial(7, 2) * binomial(33, 5);
        QVERIFY2(labelText(*dialog, "LabelDraws").contains(ShareText(passing, binomial(40, 7))),
                 qPrintable(labelText(*dialog, "LabelDraws")));
        int betsPassing = 0;
        for (const TBet &bet : listed) {
            SevenNumbers numbers{};
            std::copy(bet.begin(), bet.end(), numbers.begin());
            const int shared = sharedWith(numbers, last);
            betsPassing += shared >= 1 && shared <= 2;
        }
        QCOMPARE(betsPassing, 2);
        QCOMPARE(labelText(*dialog, "LabelBets"), QStringLiteral("投注列表 3 注中满足条件的：%1 注").arg(betsPassing));
        // An empty range is refused as the others are.
        setRow(*dialog, "RowRepeats", 3, 1);
        QVERIFY2(labelText(*dialog, "LabelError").contains(QStringLiteral("是空的")), qPrintable(labelText(*dialog, "LabelError")));
        QVERIFY(!dialog->BtnOK->isEnabled());
    }

    void withoutAHistoryTheDialogSaysSoAndDisablesRepeats()
    {
        MessageLog log;
        QVERIFY(!QFile::exists(DefaultHistoryPath()));
        StoredConditions initial;
        initial.conditions = ParseConditions(QStringLiteral("odd=3-5"));
        initial.repeats = ValueRange{1, 2}; // remembered from a run that had a history
        auto dialog = openDialog(initial);
        QCOMPARE(labelText(*dialog, "LabelHistoryDraws"),
                 QStringLiteral("没有开奖记录（可从投注列表的右键菜单“开奖记录与统计…”导入）"));
        QCOMPARE(labelText(*dialog, "HistoryOdd"), QString());
        QVERIFY(!dialog->RowRepeats->isEnabled());
        QVERIFY(dialog->RowRepeats->toolTip().contains(QStringLiteral("没有开奖记录")));
        QCOMPARE(labelText(*dialog, "LabelRepeatsNote"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->countsUpToDate(), 120000);
        // The all-draws share is that of the odd count alone: 重号 has no last draw.
        std::int64_t passing = 0;
        for (int odd = 3; odd <= 5; ++odd)
            passing += binomial(20, odd) * binomial(20, 7 - odd);
        QVERIFY2(labelText(*dialog, "LabelDraws").contains(ShareText(passing, binomial(40, 7))),
                 qPrintable(labelText(*dialog, "LabelDraws")));
        QVERIFY(dialog->BtnOK->isEnabled());
        QVERIFY(dialog->conditions() == initial); // kept for a run with a history
        QVERIFY(log.records.isEmpty());
    }

    void repeatsIsRememberedWithTheOtherSettings()
    {
        SaveHistory(DefaultHistoryPath(), smallHistory());
        auto form = makeShownForm();
        QStringList shown;
        ModalDialogs::setResponder([&](QDialog &dialog) {
            shown << dialog.objectName();
            setRow(dialog, "RowOdd", 3, 5);
            setRow(dialog, "RowRepeats", 0, 1);
            dialog.accept();
        });
        std::unique_ptr<QMenu> menu(SortivoProbe::betListMenu(*form));
        menu->findChild<QAction *>(QStringLiteral("ActionConditions"))->trigger();
        ModalDialogs::setResponder({});
        QCOMPARE(shown, QStringList{QStringLiteral("FrmConditions")});
        StoredConditions expected;
        expected.conditions = ParseConditions(QStringLiteral("odd=3-5"));
        expected.repeats = ValueRange{0, 1};
        QVERIFY(SortivoProbe::conditions(*form) == expected);
        auto next = makeShownForm();
        QVERIFY(SortivoProbe::conditions(*next) == expected);
    }

    void settingsKeptBeforeRepeatsStillLoad_data()
    {
        QTest::addColumn<QString>("repeats");
        QTest::addColumn<bool>("read");
        QTest::newRow("none written") << QString() << false;
        QTest::newRow("a range") << QStringLiteral("2-3") << true;
        QTest::newRow("beyond 7") << QStringLiteral("2-8") << false;
        QTest::newRow("empty range") << QStringLiteral("3-2") << false;
        QTest::newRow("no range") << QStringLiteral("x") << false;
    }

    void settingsKeptBeforeRepeatsStillLoad()
    {
        QFETCH(QString, repeats);
        QFETCH(bool, read);
        // What a run before 重号 wrote: the conditions, tolerance and way, nothing more.
        const QString key = ConditionStoreKey();
        WriteUserRegistryString(key, QStringLiteral("Where"), QStringLiteral("sum=100-180 odd=2-5"));
        WriteUserRegistryString(key, QStringLiteral("Tolerance"), QStringLiteral("1"));
        WriteUserRegistryString(key, QStringLiteral("Mode"), QStringLiteral("filter"));
        if (!repeats.isEmpty())
            WriteUserRegistryString(key, QStringLiteral("Repeats"), repeats);
        const StoredConditions stored = ReadStoredConditions();
        QVERIFY(stored.conditions == ParseConditions(QStringLiteral("sum=100-180 odd=2-5"), 1));
        QCOMPARE(stored.mode, ConditionMode::Filter);
        QCOMPARE(stored.repeats.has_value(), read);
        if (read)
            QVERIFY(*stored.repeats == (ValueRange{2, 3}));
    }
};

QTEST_MAIN(TestConditionsBackTest)
#include "test_conditions_backtest.moc"
