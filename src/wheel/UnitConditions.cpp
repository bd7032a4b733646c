/*
 * Builds and runs the conditions dialog: a row per condition plus 重号, a tolerance, a mode, and
 * labels reporting counts. Every edit goes through SettingsChanged, which validates, refreshes the
 * history shares and the listed-bet count at once, then restarts a 250 ms single-shot timer. When
 * it fires, StartCount counts passing draws, and the selection's promise draws, on a std::thread
 * and posts the result back to ShowCounts on the dialog's thread. A generation number drops
 * results for settings changed since, and m_countAgain reruns a count asked for while one was
 * running. ShowConditions runs the dialog modally and stores accepted settings.
 */
#include "wheel/UnitConditions.h"

#include "design/WheelBuilder.h"
#include "platform/AppError.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "wheel/ConditionRow.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/DrawCount.h"
#include "wheel/guarantee/PromiseText.h"
#include "wheel/history/HistoryStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

using namespace quorbel;

namespace {

// Plain text keeps labels from reading markup in texts such as error messages.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// Shown in place of history shares when the history loads but holds no draws.
const QString NoHistoryText =
    QStringLiteral("没有开奖记录（可从投注列表的右键菜单“开奖记录与统计…”导入）");

// "历史 83.3%（50/60）": the share of past draws that pass one condition.
QString RowShareText(const ConditionShare &share)
{
    // With no draw tested, a dash is shown and the division below is avoided.
    if (share.tested == 0)
        return QStringLiteral("历史 —");
    // For example, 50 passing of 60 tested gives 83.3 with one decimal.
    return QStringLiteral("历史 %1%（%2/%3）")
        .arg(100.0 * share.passing / share.tested, 0, 'f', 1)
        .arg(share.passing)
        .arg(share.tested);
}

} // namespace

// Builds every control, fills them from `initial`, then loads the history and runs SettingsChanged
// once so labels and the first count reflect the starting settings.
TFrmConditions::TFrmConditions(const StoredConditions &initial, const WheelRequest &current,
                               const QVector<TBet> &listed, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_current(current), m_listed(listed)
{
    setObjectName(QStringLiteral("FrmConditions"));
    setWindowTitle(QStringLiteral("条件"));
    setFixedSize(ClientWidth, ClientHeight);

    makeLabel(this, "LabelHeading", QRect(12, 10, 516, 14),
              QStringLiteral("勾选要用的条件，填写范围（含两端）。开奖号码或投注的 7 个号码按这些条件判断。"));
    for (const ConditionInfo &info : Conditions()) {
        auto *row = new ConditionRow(info, this);
        // Rows are 28 px apart from y 32, in the order Conditions() returns.
        row->move(12, 32 + int(Rows.size()) * 28);
        Rows.append(row);
        connect(row, &ConditionRow::changed, this, &TFrmConditions::SettingsChanged);
        RowHistory.append(makeLabel(this, qPrintable(QStringLiteral("History") + ConditionRowName(info).mid(3)),
                                    QRect(404, row->y() + 5, 124, 14)));
    }
    // 0 to 7 numbers in common, since a draw and a bet each have seven numbers.
    RowRepeats = new ConditionRow("repeats", QStringLiteral("重号"), QStringLiteral("个"), ValueRange{0, 7}, this);
    RowRepeats->move(12, 32 + kConditionCount * 28);
    connect(RowRepeats, &ConditionRow::changed, this, &TFrmConditions::SettingsChanged);
    RowHistory.append(makeLabel(this, "HistoryRepeats", QRect(404, RowRepeats->y() + 5, 124, 14)));
    // Everything further down is placed relative to this offset, below the 重号 row and a 4 px gap.
    const int below = 32 + (kConditionCount + 1) * 28 + 4; // 288

    makeLabel(this, "LabelTolerance", QRect(12, below + 4, 120, 14), QStringLiteral("容错：最多允许"));
    SpinTolerance = new QSpinBox(this);
    SpinTolerance->setObjectName(QStringLiteral("SpinTolerance"));
    SpinTolerance->setGeometry(116, below, 48, 22);
    // At most every condition may fail.
    SpinTolerance->setRange(0, kConditionCount);
    makeLabel(this, "LabelToleranceUnit", QRect(170, below + 4, 200, 14), QStringLiteral("项条件不符"));

    RadioFilter = new QRadioButton(QStringLiteral("过滤：去掉不满足条件的投注"), this);
    RadioFilter->setObjectName(QStringLiteral("RadioFilter"));
    RadioFilter->setGeometry(12, below + 30, 250, 20);
    RadioProven = new QRadioButton(QStringLiteral("保证：满足条件的开奖都有保证"), this);
    RadioProven->setObjectName(QStringLiteral("RadioProven"));
    RadioProven->setGeometry(270, below + 30, 258, 20);
    // The group makes the two radio buttons exclusive.
    auto *modes = new QButtonGroup(this);
    modes->addButton(RadioFilter);
    modes->addButton(RadioProven);
    LabelModeNote = makeLabel(this, "LabelModeNote", QRect(12, below + 54, 516, 44));
    LabelModeNote->setWordWrap(true);
    LabelModeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LabelDraws = makeLabel(this, "LabelDraws", QRect(12, below + 104, 516, 14));
    LabelHistoryDraws = makeLabel(this, "LabelHistoryDraws", QRect(12, below + 122, 516, 14));
    LabelPromiseDraws = makeLabel(this, "LabelPromiseDraws", QRect(12, below + 140, 516, 14));
    LabelBets = makeLabel(this, "LabelBets", QRect(12, below + 158, 516, 14));
    LabelRepeatsNote = makeLabel(this, "LabelRepeatsNote", QRect(12, below + 176, 516, 14));
    LabelError = makeLabel(this, "LabelError", QRect(12, below + 196, 516, 14));
    QPalette errorPalette = LabelError->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelError->setPalette(errorPalette);

    BtnClearAll = makeButton(this, "BtnClearAll", QRect(12, ClientHeight - 35, 75, 23), QStringLiteral("全部清除"));
    BtnOK = makeButton(this, "BtnOK", QRect(ClientWidth - 168, ClientHeight - 35, 75, 23), QStringLiteral("确定(&O)"));
    BtnCancel = makeButton(this, "BtnCancel", QRect(ClientWidth - 87, ClientHeight - 35, 75, 23), QStringLiteral("取消(&C)"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnClearAll, &QPushButton::clicked, this, &TFrmConditions::BtnClearAllClick);

    m_settle = new QTimer(this);
    m_settle->setObjectName(QStringLiteral("TimerSettle"));
    // Single-shot, and restarted by each start call, so a count begins only after edits pause for
    // 250 ms.
    m_settle->setSingleShot(true);
    m_settle->setInterval(250);
    connect(m_settle, &QTimer::timeout, this, &TFrmConditions::StartCount);

    for (ConditionRow *row : Rows)
        row->showFrom(initial.conditions);
    RowRepeats->showRange(initial.repeats);
    SpinTolerance->setValue(initial.conditions.tolerance);
    (initial.mode == ConditionMode::Filter ? RadioFilter : RadioProven)->setChecked(true);
    // Connected only after the initial values are set, so filling them in does not call
    // SettingsChanged.
    connect(SpinTolerance, &QSpinBox::valueChanged, this, &TFrmConditions::SettingsChanged);
    connect(RadioFilter, &QRadioButton::toggled, this, &TFrmConditions::SettingsChanged);

    // setFont after the controls exist; widgets that set no font of their own take the dialog's.
    FormCreate();
    LoadHistory();
    // Fills the labels and schedules the first count.
    SettingsChanged();
}

// The worker captures `this`, so it is joined before the members it reads are destroyed. A
// ShowCounts call already queued for the dialog is discarded by Qt when the dialog goes.
TFrmConditions::~TFrmConditions()
{
    // A count cannot be stopped; it is short (well under two seconds).
    if (m_counter.joinable())
        m_counter.join();
}

void TFrmConditions::FormCreate()
{
    setFont(SongFont(9));
}

// An empty history and a read failure both leave m_history empty, with the reason kept in
// m_noHistory for ShowHistoryShares.
void TFrmConditions::LoadHistory()
{
    try {
        m_history = LoadStoredHistory(DefaultHistoryPath()).draws;
        if (m_history.isEmpty())
            m_noHistory = NoHistoryText;
    } catch (const AppError &error) {
        // Said in place of the shares: the conditions themselves still work.
        m_history.clear();
        m_noHistory = QStringLiteral("开奖记录无法读取：") + error.message();
    }
    // 重号 is taken against the last draw: without one the row cannot be used.
    RowRepeats->setEnabled(!m_history.isEmpty());
    // back() is reached only when the history is not empty.
    RowRepeats->setToolTip(m_history.isEmpty() ? QStringLiteral("没有开奖记录，无法按上期号码计算重号")
                                               : QStringLiteral("与上期开奖（%1）相同的号码个数")
                                                     .arg(NumberListText(QVector<qint32>(m_history.back().numbers.begin(),
                                                                                         m_history.back().numbers.end()))));
}

// Without a history, repeats stays unset, so a range left in the disabled row counts for nothing.
HistoryConditionSet TFrmConditions::CountedSet() const
{
    HistoryConditionSet set;
    set.conditions = conditions().conditions;
    if (!m_history.isEmpty())
        set.repeats = RowRepeats->shownRange();
    return set;
}

void TFrmConditions::ShowHistoryShares(const HistoryConditionSet &set)
{
    // Cleared first so unticked rows show no share.
    for (QLabel *label : RowHistory)
        label->clear();
    if (m_history.isEmpty()) {
        LabelHistoryDraws->setText(m_noHistory);
        return;
    }
    const BackTestResult result = BackTestConditions(set, m_history);
    // The result lists the set conditions in the order of Condition, 重号 last.
    qsizetype next = 0;
    // `next` walks only the set conditions. For example, with conditions 0 and 3 set, entries 0
    // and 1 go to those rows and 重号, if set, takes entry 2.
    for (int c = 0; c < kConditionCount; ++c)
        if (set.conditions.isSet(Condition(c)))
            RowHistory[c]->setText(RowShareText(result.conditions[next++]));
    if (set.repeats)
        RowHistory.back()->setText(RowShareText(result.conditions[next]));
    // A whole-set tested count of 0 shows a dash instead of a share.
    LabelHistoryDraws->setText(result.whole.tested == 0
                                   ? QStringLiteral("历史开奖中满足条件的：—（只有一期开奖，没有上期可算重号）")
                                   : QStringLiteral("历史开奖中满足条件的：%1")
                                         .arg(ShareText(result.whole.passing, result.whole.tested)));
}

// Unlike CountedSet, this takes the 重号 range even when its row is disabled.
StoredConditions TFrmConditions::conditions() const
{
    StoredConditions stored;
    for (ConditionRow *row : Rows)
        row->putInto(stored.conditions);
    stored.repeats = RowRepeats->shownRange();
    stored.conditions.tolerance = SpinTolerance->value();
    stored.mode = RadioFilter->isChecked() ? ConditionMode::Filter : ConditionMode::Proven;
    return stored;
}

bool TFrmConditions::countsUpToDate() const
{
    // Counts are current only when no settle is pending and no worker is running.
    return !m_settle->isActive() && !m_counting;
}

// The board's request with the dialog's conditions and mode. It is nullopt when the request does
// not validate, and then no promise draws are counted.
std::optional<WheelRequest> TFrmConditions::CurrentRequest() const
{
    WheelRequest request = m_current;
    const StoredConditions stored = conditions();
    request.conditions = stored.conditions;
    request.mode = stored.mode;
    try {
        ValidateWheelRequest(request);
    } catch (const AppError &) {
        return std::nullopt;
    }
    return request;
}

void TFrmConditions::BtnClearAllClick()
{
    // A default ConditionSet stands for no condition ticked.
    const ConditionSet none;
    for (ConditionRow *row : Rows)
        row->showFrom(none);
    // A disabled 重号 row keeps whatever it shows.
    if (RowRepeats->isEnabled())
        RowRepeats->showRange(std::nullopt);
    SpinTolerance->setValue(0);
    SettingsChanged();
}

void TFrmConditions::SettingsChanged()
{
    // Each change bumps the generation, so a count already running for earlier settings is not
    // shown.
    ++m_generation;
    const StoredConditions stored = conditions();
    // The number the guarantee keeps, quoted in both mode notes.
    const int t = m_current.guarantee.keep;
    QString note = stored.mode == ConditionMode::Filter
                       ? QStringLiteral("过滤：先按保证方式做出投注，再去掉不满足条件的。生成后说明剩下的投注，"
                                        "在全部相关开奖中、以及其中满足条件的开奖中，各有百分之几仍有一注中 %1 个。")
                             .arg(t)
                       : QStringLiteral("保证：每注都满足条件；开奖号码满足条件时，仍保证至少有一注中 %1 个（已穷举验证）。")
                             .arg(t);
    const HistoryConditionSet counted = CountedSet();
    LabelRepeatsNote->setText(counted.repeats
                                  ? QStringLiteral("重号不在生成投注的条件中：只算在全部开奖、历史开奖和投注列表的计数里。")
                                  : QString());
    // Invalid settings disable OK, clear every count and stop the settle timer, so nothing is
    // counted for them.
    try {
        ValidateConditions(stored.conditions);
        // For example, low 3 and high 1 leave no value in range.
        if (stored.repeats && stored.repeats->low > stored.repeats->high)
            throw AppError(QStringLiteral("重号的范围 %1-%2 是空的：上限小于下限")
                               .arg(stored.repeats->low)
                               .arg(stored.repeats->high));
        LabelError->clear();
    } catch (const AppError &error) {
        LabelError->setText(error.message());
        BtnOK->setEnabled(false);
        LabelDraws->setText(QStringLiteral("满足条件的开奖：—"));
        for (QLabel *label : RowHistory)
            label->clear();
        LabelHistoryDraws->clear();
        LabelPromiseDraws->clear();
        LabelBets->clear();
        LabelModeNote->setText(note);
        m_settle->stop();
        return;
    }
    ShowHistoryShares(counted);
    BtnOK->setEnabled(true);
    // The 保证 note is replaced only when the request validates and ProvenWayUnavailable gives a
    // reason; an invalid request keeps the plain note.
    if (const std::optional<WheelRequest> request = CurrentRequest())
        if (stored.mode == ConditionMode::Proven)
            if (const std::optional<QString> reason = ProvenWayUnavailable(*request))
                note = QStringLiteral("现在的号码只能用“过滤”方式：") + *reason + QStringLiteral("。");
    LabelModeNote->setText(note);

    if (m_listed.isEmpty()) {
        LabelBets->setText(QStringLiteral("投注列表中还没有投注"));
    } else {
        int passing = 0;
        // The last past draw, which 重号 is taken against; null without a history.
        const HistoryDraw *last = m_history.isEmpty() ? nullptr : &m_history.back();
        for (const TBet &bet : m_listed) {
            try {
                // The bool result adds 1 for each passing bet.
                passing += PassesAfter(counted, ToSevenNumbers(bet), last);
            } catch (const AppError &) {
                // A line that is no bet of seven numbers passes nothing.
            }
        }
        LabelBets->setText(QStringLiteral("投注列表 %1 注中满足条件的：%2 注").arg(m_listed.size()).arg(passing));
    }
    // With nothing set every draw passes, so no count is scheduled.
    if (counted.setCount() == 0) {
        LabelDraws->setText(QStringLiteral("没有设条件：全部 %1 种开奖都算").arg(kAllDraws));
        LabelPromiseDraws->clear();
        m_settle->stop();
        return;
    }
    LabelDraws->setText(QStringLiteral("满足条件的开奖：正在计算…"));
    LabelPromiseDraws->clear();
    // Restarting the single-shot timer means rapid edits lead to one count, after the last of
    // them.
    m_settle->start();
}

void TFrmConditions::StartCount()
{
    // Only one worker at a time; the flag makes ShowCounts start again with the latest settings.
    if (m_counting) {
        m_countAgain = true;
        return;
    }
    const HistoryConditionSet set = CountedSet();
    // 重号 needs the history on the worker; without it a copy is not worth making.
    const DrawHistory history = set.repeats ? m_history : DrawHistory{};
    const std::optional<WheelRequest> request = CurrentRequest();
    // Captured so ShowCounts can tell whether the settings changed during the count.
    const int generation = m_generation;
    m_counting = true;
    // Everything but `this` is captured by value. `this` serves only as the context of the queued
    // call, so ShowCounts runs on the dialog's thread.
    m_counter = std::thread([this, set, history, request, generation] {
        Counts counts;
        if (set.repeats) {
            BackTestResult result = BackTestConditions(set, history);
            CountAllDrawsPassing(result, set, history);
            counts.passing = result.whole.allPassing;
        } else {
            counts.passing = CountPassingDraws(set.conditions);
        }
        // Promise counts stay empty when the request is invalid; ShowCounts then shows the 8-to-25
        // text.
        if (request) {
            const PromiseDrawCount promise = CountPromiseDraws(*request);
            counts.promiseDraws = promise.draws;
            counts.promisePassing = promise.passing;
        }
        QMetaObject::invokeMethod(this, [this, counts, generation] { ShowCounts(counts, generation); }, Qt::QueuedConnection);
    });
}

void TFrmConditions::ShowCounts(const Counts &counts, int generation)
{
    // The worker has posted its result and is ending, so the join returns at once. It is needed
    // before StartCount assigns a new std::thread, because assigning to a joinable thread calls
    // std::terminate.
    m_counter.join();
    m_counting = false;
    // A pending rerun takes precedence: this result is dropped unshown.
    if (m_countAgain) {
        // The settle timer fired while this count ran: count the latest settings now.
        m_countAgain = false;
        StartCount();
        return;
    }
    if (generation != m_generation)
        return; // counted for settings changed since; a newer count is pending or none is needed
    // OK stays disabled until the next SettingsChanged finds the settings valid again.
    if (counts.passing == 0) {
        LabelDraws->setText(QStringLiteral("满足条件的开奖：0 种"));
        LabelError->setText(QStringLiteral("没有任何开奖号码能满足这些条件"));
        BtnOK->setEnabled(false);
        return;
    }
    LabelDraws->setText(QStringLiteral("全部 %1 种开奖中满足条件的：%2").arg(kAllDraws).arg(ShareText(counts.passing, kAllDraws)));
    // Empty when the request was invalid during the count.
    if (counts.promiseDraws)
        LabelPromiseDraws->setText(QStringLiteral("%1的开奖 %2 种中满足条件的：%3")
                                       .arg(PromiseDrawsPhrase(m_current))
                                       .arg(*counts.promiseDraws)
                                       .arg(ShareText(*counts.promisePassing, *counts.promiseDraws)));
    else
        LabelPromiseDraws->setText(QStringLiteral("所选号码还不能组成投注（8 到 25 个号码），不计其开奖"));
}

// Settings are taken only when the dialog was accepted with BtnOK still enabled. A failure to
// store them is reported, but they are still returned for use.
bool ShowConditions(QWidget *parent, StoredConditions &conditions, const WheelRequest &current,
                    const QVector<TBet> &listed)
{
    TFrmConditions dialog(conditions, current, listed, parent);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || !dialog.BtnOK->isEnabled())
        return false;
    conditions = dialog.conditions();
    try {
        WriteStoredConditions(conditions);
    } catch (const AppError &error) {
        MessageBoxes::showError(parent, error.message());
    }
    return true;
}
