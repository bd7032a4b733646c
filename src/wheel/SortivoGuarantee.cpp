// The main form's bankers (胆码), conditions and wheels built on the spot: everything
// beyond the shipped formulas of the two first rules. Its controls stay hidden (or in
// context menus) until they are needed, so the window starts as it always did.

#include "app/UnitSortivo.h"
#include "design/WheelBuilder.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/widgets/FlatPanel.h"
#include "platform/widgets/ImageControl.h"
#include "wheel/Selection.h"
#include "wheel/UnitConditions.h"
#include "wheel/UnitWinAnalysis.h"
#include "wheel/WheelBuildRunner.h"
#include "wheel/guarantee/BankerMarks.h"
#include "wheel/guarantee/BetListAnalysis.h"
#include "wheel/guarantee/Guarantee.h"
#include "wheel/guarantee/WheelInputError.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace quorbel;

namespace {

// The rule box's first two rules, whose formulas for 9 to 16 numbers are the program's
// oldest path.
constexpr int SeedRuleCount = 2;

} // namespace

// Creates the banker pictures, appends the extra rules to the rule box, hooks the board's context
// menu, and builds the hidden promise label, build panel and progress timer. The timer runs only
// between StartWheelBuild and EndWheelBuild.
void TFrmSortivo::CreateGuaranteeControls()
{
    // Indexed by number minus one, like ImageListUp and ImageListDown; ShowBallPicture picks from
    // it with -tag - 1.
    ImageListBanker = ImageList(QStringLiteral(":/wheel/balls_banker.png"), 32, 32);

    // The rest of the menu after the two rules the box always had.
    const QVector<Guarantee> menu = GuaranteeMenu();
    // Starts at SeedRuleCount so the two rules already in the box are not added twice. The box
    // index then equals the menu index, which SelectionLimit relies on when it compares
    // currentIndex with SeedRuleCount.
    for (int i = SeedRuleCount; i < menu.size(); ++i)
        RzComboBox1->addItem(GuaranteeName(menu[i]));

    PanelBall->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each right click, so its enabled and checked states follow the
    // current bankers and FWideSelection.
    connect(PanelBall, &QWidget::customContextMenuRequested, this, &TFrmSortivo::PanelBallContextPopup);

    // Between the header and the board, empty until bets are listed.
    LabelPromise = new QLabel(this);
    LabelPromise->setObjectName(QStringLiteral("LabelPromise"));
    LabelPromise->setGeometry(16, 121, 524, 28);
    LabelPromise->setTextFormat(Qt::PlainText);
    LabelPromise->setWordWrap(true);
    LabelPromise->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelPromise->setAttribute(Qt::WA_TranslucentBackground);
    QPalette promisePalette = LabelPromise->palette();
    promisePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LabelPromise->setPalette(promisePalette);
    // ShowPromise makes it visible once it is given non-empty text.
    LabelPromise->hide();

    // Over the foot of the bet list while a wheel is built.
    auto *panel = new FlatPanel(this);
    panel->setFill(Qt::white);
    PanelBuild = panel;
    PanelBuild->setObjectName(QStringLiteral("PanelBuild"));
    PanelBuild->setGeometry(440, 396, 173, 52);
    BuildProgress = new QProgressBar(PanelBuild);
    BuildProgress->setObjectName(QStringLiteral("BuildProgress"));
    BuildProgress->setGeometry(4, 4, 165, 20);
    // A range of 1000 lets the timer set the bar in tenths of a percent of the build time.
    BuildProgress->setRange(0, 1000);
    BuildProgress->setTextVisible(true);
    BtnCancelBuild = new QPushButton(QStringLiteral("取消计算"), PanelBuild);
    BtnCancelBuild->setObjectName(QStringLiteral("BtnCancelBuild"));
    BtnCancelBuild->setGeometry(4, 27, 165, 21);
    connect(BtnCancelBuild, &QPushButton::clicked, this, &TFrmSortivo::BtnCancelBuildClick);
    PanelBuild->hide();

    TimerBuild = new QTimer(this);
    TimerBuild->setObjectName(QStringLiteral("TimerBuild"));
    TimerBuild->setInterval(100);
    // Maps elapsed time against FBuildSeconds, capped at 1. For example, with FBuildSeconds 20 and
    // 5000 ms elapsed, the share is 0.25 and the value is 250. A non-positive FBuildSeconds shows
    // the bar full at once.
    connect(TimerBuild, &QTimer::timeout, this, [this] {
        const double seconds = double(FBuildClock.elapsed()) / 1000.0;
        const double share = FBuildSeconds > 0 ? std::min(1.0, seconds / FBuildSeconds) : 1.0;
        BuildProgress->setValue(int(share * 1000));
        // FBuildBest is 0 until the runner reports a first count: StartWheelBuild resets it and
        // WheelBuildProgressed sets it. Once the time share reaches 1, the text says the best
        // count is being verified.
        if (FBuildBest == 0)
            BuildProgress->setFormat(QStringLiteral("正在计算…"));
        else if (share < 1.0)
            BuildProgress->setFormat(QStringLiteral("目前最少 %1 注").arg(FBuildBest));
        else
            BuildProgress->setFormat(QStringLiteral("%1 注，正在验证…").arg(FBuildBest));
    });
}

int TFrmSortivo::SelectionLimit() const
{
    // The two first rules keep their limit of 16 numbers unless the player asks for more;
    // bankers, conditions and the rest of the menu are wheeled on the spot, on up to 25.
    const bool plain = FBankers.isEmpty() && FConditions.conditions.isEmpty();
    // For example, with no bankers, no conditions, the wide option off and rule index 1, the limit
    // is MaxSelectedCount. Choosing index 2, a banker or any condition raises it to kMostSelected.
    return plain && !FWideSelection && RzComboBox1->currentIndex() < SeedRuleCount ? MaxSelectedCount : kMostSelected;
}

void TFrmSortivo::ShowBallPicture(ImageControl *ball)
{
    // A positive tag shows the unselected picture and a negative tag a selected one. Only selected
    // numbers can show as bankers, because the banker test sits under the negative branch.
    const int tag = ball->tag();
    if (tag > 0)
        ball->setPicture(ImageListUp.picture(tag - 1));
    else if (FBankers.contains(-tag))
        ball->setPicture(ImageListBanker.picture(-tag - 1));
    else
        ball->setPicture(ImageListDown.picture(-tag - 1));
}

void TFrmSortivo::BallContextClick(ImageControl *ball)
{
    // qAbs gives the ball's number whatever the sign of its tag. A second right click on a banker
    // removes the mark.
    const qint32 number = qAbs(ball->tag());
    if (FBankers.contains(number)) {
        FBankers.removeOne(number);
    } else {
        // BankerMarkRefusal judges the new mark against the current selection and bankers. When it
        // returns a message, nothing changes and the ball is not redrawn.
        if (const std::optional<QString> refusal = BankerMarkRefusal(FSelected, FBankers, number)) {
            MessageBoxes::show(this, *refusal, QStringLiteral("提示"), MessageIcon::Information);
            return;
        }
        FBankers.append(number);
    }
    ShowBallPicture(ball);
    ball->repaint();
    // The selection line and info are refreshed because bankers change the selection limit and
    // what the line shows.
    ShowSelectionLine();
    UpdateSelInfo();
}

QMenu *TFrmSortivo::CreateBoardMenu()
{
    // The caller owns the returned menu; PanelBallContextPopup deletes it once exec returns.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("BoardMenu"));
    QAction *conditions = menu->addAction(QStringLiteral("条件…"), this, &TFrmSortivo::ConditionsClick);
    conditions->setObjectName(QStringLiteral("ActionConditions"));
    QAction *clear = menu->addAction(QStringLiteral("清除胆码"), this, &TFrmSortivo::ClearBankersClick);
    clear->setObjectName(QStringLiteral("ActionClearBankers"));
    // Clearing is offered only while at least one banker is marked.
    clear->setEnabled(!FBankers.isEmpty());
    QAction *wide = menu->addAction(QStringLiteral("最多可选 %1 个号码").arg(kMostSelected));
    wide->setObjectName(QStringLiteral("ActionWideSelection"));
    wide->setCheckable(true);
    wide->setChecked(FWideSelection);
    // The toggle only stores the flag; SelectionLimit reads it on its next call.
    connect(wide, &QAction::toggled, this, &TFrmSortivo::WideSelectionClick);
    menu->addSeparator();
    QAction *hint = menu->addAction(QStringLiteral("右键点击已选的号码，设为胆码或取消胆码"));
    hint->setObjectName(QStringLiteral("ActionBankerHint"));
    // A disabled entry, used only to show the hint text.
    hint->setEnabled(false);
    return menu;
}

void TFrmSortivo::PanelBallContextPopup(const QPoint &position)
{
    // exec blocks until the menu closes, after which the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(CreateBoardMenu());
    menu->exec(PanelBall->mapToGlobal(position));
}

void TFrmSortivo::ClearBankersClick()
{
    // The list is copied and cleared before redrawing, because ShowBallPicture tests FBankers.
    // Those balls then take their plain selected picture, and the copy still says which balls to
    // redraw.
    const QVector<qint32> bankers = FBankers;
    FBankers.clear();
    for (qint32 number : bankers) {
        // Numbers are 1-based, while FBallList is indexed from 0.
        ShowBallPicture(FBallList.at(number - 1));
        FBallList.at(number - 1)->repaint();
    }
    ShowSelectionLine();
    UpdateSelInfo();
}

void TFrmSortivo::WideSelectionClick(bool wide)
{
    // No redraw is needed; the limit only takes effect at the next check that calls
    // SelectionLimit.
    FWideSelection = wide;
}

void TFrmSortivo::ShowSelectionLine()
{
    const QString text = GetSelectedText();
    // Up to 16 numbers fit the line in its design face; up to 25 take a smaller one.
    QFont font = PixelFont(QStringLiteral("Arial"), 15, true);
    // Shrinks one pixel at a time from 15 until the trimmed text fits the label width, stopping at
    // 8, so an over-long text still shows at 8 px.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text.trimmed()) > LabelSel->width())
        font.setPixelSize(font.pixelSize() - 1);
    LabelSel->setFont(font);
    LabelSel->setText(text);
}

WheelRequest TFrmSortivo::CurrentRequest() const
{
    WheelRequest request;
    request.numbers = FSelected;
    request.bankers = FBankers;
    // A rule name that does not parse yields a default Guarantee.
    request.guarantee = TryParseGuarantee(RzComboBox1->currentText()).value_or(Guarantee{});
    request.conditions = FConditions.conditions;
    request.mode = FConditions.mode;
    return request;
}

QVector<TBet> TFrmSortivo::ListedBets() const
{
    return FLastBets;
}

void TFrmSortivo::ConditionsClick()
{
    // Works on a copy, so cancelling the dialog leaves FConditions unchanged.
    StoredConditions conditions = FConditions;
    if (!ShowConditions(this, conditions, CurrentRequest(), ListedBets()))
        return;
    FConditions = conditions;
    // Conditions change SelectionLimit, so the selection info is refreshed.
    UpdateSelInfo();
}

void TFrmSortivo::StartWheelBuild(const WheelRequest &request)
{
    // Only one build runs at a time; a request made meanwhile is ignored without a message.
    if (FBuild)
        return;
    try {
        // Input errors are shown before any runner is created.
        ValidateWheelRequest(request);
    } catch (const WheelInputError &error) {
        MessageBoxes::show(this, error.message(), QStringLiteral("警告"), MessageIcon::Warning);
        return;
    }
    WheelBuildOptions options;
    options.request = request;
    options.seconds = FBuildSeconds;
    options.formulas = FGSList;
    // The request is kept so WheelBuildFinished judges and lists the result against what was
    // built, even if the board has changed since.
    FBuildRequest = request;
    FBuildBest = 0;
    FBuild = new WheelBuildRunner(this);
    FBuild->setObjectName(QStringLiteral("WheelBuildRunner"));
    // Each slot compares sender() with FBuild, so signals from a runner that EndWheelBuild has
    // dropped are ignored.
    connect(FBuild, &WheelBuildRunner::progress, this, &TFrmSortivo::WheelBuildProgressed);
    connect(FBuild, &WheelBuildRunner::finished, this, &TFrmSortivo::WheelBuildFinished);
    connect(FBuild, &WheelBuildRunner::failed, this, &TFrmSortivo::WheelBuildFailed);
    BuildProgress->setValue(0);
    BuildProgress->setFormat(QStringLiteral("正在计算…"));
    BtnCancelBuild->setEnabled(true);
    PanelBuild->show();
    PanelBuild->raise();
    // The clock starts before the runner so the progress bar measures from launch.
    FBuildClock.start();
    TimerBuild->start();
    FBuild->start(options);
}

void TFrmSortivo::WheelBuildProgressed(int bestBets)
{
    if (sender() != FBuild)
        return; // a build that has ended already
    FBuildBest = bestBets;
}

void TFrmSortivo::EndWheelBuild()
{
    // EndWheelBuild is reached from both the finished and the failed paths, which hides the panel
    // either way.
    TimerBuild->stop();
    PanelBuild->hide();
    if (FBuild) {
        // deleteLater defers deletion to the event loop, because this runs inside a slot called by
        // that runner's own signal.
        FBuild->deleteLater(); // its worker has handed over its last word and is ending
        FBuild = nullptr;
    }
}

void TFrmSortivo::WheelBuildFinished(const WheelBuildResult &result)
{
    if (sender() != FBuild)
        return; // a build that has ended already (its failure was reported)
    // In filter mode with conditions, bets are removed after building, so the full promise is not
    // expected and coverage is not checked.
    const bool filtered = FBuildRequest.hasConditions() && FBuildRequest.mode == ConditionMode::Filter;
    // A finished, uncancelled build that misses its promise is reported as a program error. Since
    // sender() is still FBuild here, WheelBuildFailed passes its check and ends the build.
    if (!result.cancelled && !filtered && !result.coverage.keepsPromise()) {
        WheelBuildFailed(QStringLiteral("计算出的投注未通过穷举验证"), false);
        return;
    }
    EndWheelBuild();
    // A cancelled build only hides the panel.
    if (result.cancelled)
        return; // the earlier bets stay listed
    QStringList lines;
    for (const TBet &bet : result.bets)
        lines << FormatBetLine(bet);
    RzMemo1->setPlainText(lines.join(QLatin1Char('\n')));
    // The list now comes from an on-the-spot build, so the shipped-formula record is cleared and
    // FLastRequest records what was built.
    FLastFormula.reset();
    FLastSelection = FBuildRequest.numbers;
    FLastRequest = FBuildRequest;
    FLastBets = result.bets;
    ShowPromise(result.promise);
}

void TFrmSortivo::WheelBuildFailed(const QString &message, bool inputError)
{
    // A direct call from outside any signal has no sender and goes through; a signal from an ended
    // runner is dropped.
    if (sender() && sender() != FBuild)
        return;
    EndWheelBuild();
    if (inputError)
        MessageBoxes::show(this, message, QStringLiteral("警告"), MessageIcon::Warning);
    else
        MessageBoxes::showError(this, QStringLiteral("现场计算失败，这是程序的错误，请报告：%1").arg(message));
}

void TFrmSortivo::BtnCancelBuildClick()
{
    if (!FBuild)
        return;
    FBuild->cancel();
    // Disabled so cancel is sent once; the panel stays until the runner reports a cancelled
    // result.
    BtnCancelBuild->setEnabled(false);
    BuildProgress->setFormat(QStringLiteral("正在取消…"));
}

void TFrmSortivo::ShowPromise(const QString &text)
{
    LabelPromise->setText(text);
    LabelPromise->setToolTip(text);
    // Empty text hides the label.
    LabelPromise->setVisible(!text.isEmpty());
}

void TFrmSortivo::ShowBetListAnalysis()
{
    QString text;
    {
        // FLastRequest is dereferenced without a check, so it must hold a value. The wait cursor
        // covers only the analysis and is restored before formatting.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const BetListAnalysis analysis = AnalyseBetList(*FLastRequest, FLastBets);
        QApplication::restoreOverrideCursor();
        text = FormatBetListAnalysis(*FLastRequest, analysis);
    }
    ShowWinAnalysisText(this, QStringLiteral("%1 注　%2").arg(FLastBets.size()).arg(GuaranteeName(FLastRequest->guarantee)), text);
}
