/*
 * Shows the prize analysis of a bet list. The constructor starts a worker thread that runs
 * AnalysePrizes on its own copy of the bets into a shared result. On the thread's finished signal,
 * the GUI thread copies that result into FAnalysis and displays it. Display formats with the
 * amounts loaded from the store, so after the settings dialog is accepted the same counts show
 * again with the new amounts. The destructor waits for the worker before deleting it.
 */
#include "wheel/history/UnitPrizeAnalysis.h"

#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "wheel/DrawCheck.h"
#include "wheel/history/PrizeSettingsStore.h"
#include "wheel/history/UnitPrizeSettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

using namespace quorbel;

TFrmPrizeAnalysis::TFrmPrizeAnalysis(const QVector<TBet> &bets, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      FWorkerResult(std::make_shared<PrizeAnalysis>())
{
    setObjectName(QStringLiteral("FrmPrizeAnalysis"));
    setWindowTitle(QStringLiteral("奖金分析"));
    setFixedSize(ClientWidth, ClientHeight);

    // The heading states the cost per draw at kBetCost a bet; for example, 10 bets cost 20 元.
    Label1 = new QLabel(QStringLiteral("投注列表中的 %1 注，每期投注 %2 元").arg(bets.size()).arg(bets.size() * kBetCost),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 12, 596, 13);
    MemoAnalysis = new QPlainTextEdit(this);
    MemoAnalysis->setObjectName(QStringLiteral("MemoAnalysis"));
    MemoAnalysis->setGeometry(12, 32, 596, 386);
    MemoAnalysis->setReadOnly(true);
    MemoAnalysis->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoAnalysis->setPlainText(QStringLiteral("正在逐一计算全部 615237480 种开奖结果……"));

    BtnSettings = new QPushButton(QStringLiteral("奖金设置…"), this);
    BtnSettings->setObjectName(QStringLiteral("BtnSettings"));
    BtnSettings->setGeometry(12, 427, 75, 23);
    BtnCopy = new QPushButton(QStringLiteral("复制结果"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnCopy->setGeometry(452, 427, 75, 23);
    // Copy stays disabled until there is a result; ShowAnalysis enables it.
    BtnCopy->setEnabled(false);
    BtnClose = new QPushButton(QStringLiteral("关闭"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(533, 427, 75, 23);
    BtnClose->setDefault(true);
    connect(BtnSettings, &QPushButton::clicked, this, &TFrmPrizeAnalysis::BtnSettingsClick);
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmPrizeAnalysis::BtnCopyClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    // The worker gets its own copy of the bets and writes only its own result.
    FWorker = QThread::create([bets, result = FWorkerResult] { *result = AnalysePrizes(bets); });
    // With the dialog as the context object, this handler runs in the dialog's thread, so
    // FAnalysis and the widgets are only touched there.
    connect(FWorker, &QThread::finished, this, [this] {
        FAnalysis = *FWorkerResult;
        ShowAnalysis();
    });
    FWorker->start();

    FormCreate();
}

TFrmPrizeAnalysis::~TFrmPrizeAnalysis()
{
    // Closed while counting: the count ends within seconds and touches nothing of ours.
    FWorker->wait();
    // The thread was made without a parent, so the dialog deletes it, and only after wait has
    // returned.
    delete FWorker;
}

void TFrmPrizeAnalysis::FormCreate()
{
    setFont(SongFont(9));
    MemoAnalysis->setFont(TableFont(9));
}

void TFrmPrizeAnalysis::ShowAnalysis()
{
    // Until the count finishes there is nothing to show. Settings accepted meanwhile are picked up
    // when the result arrives, because the amounts are read from the store at display time.
    if (!FAnalysis)
        return;
    MemoAnalysis->setPlainText(FormatPrizeAnalysis(*FAnalysis, LoadPrizeSettings()));
    BtnCopy->setEnabled(true);
}

void TFrmPrizeAnalysis::BtnSettingsClick()
{
    if (ShowPrizeSettings(this))
        ShowAnalysis();
}

void TFrmPrizeAnalysis::BtnCopyClick()
{
    QGuiApplication::clipboard()->setText(MemoAnalysis->toPlainText());
}

void ShowPrizeAnalysis(QWidget *parent, const QStringList &listLines)
{
    const BetLines bets = ReadBetLines(listLines);
    // A list without bets never opens the dialog or starts a worker.
    if (bets.Bets.isEmpty()) {
        MessageBoxes::show(parent, QStringLiteral("投注列表中没有投注号码"), QStringLiteral("提示"), MessageIcon::Information);
        return;
    }
    TFrmPrizeAnalysis dialog(bets.Bets, parent);
    ModalDialogs::exec(dialog);
}
