#include "app/UnitSortivo.h"
#include "platform/MessageBoxes.h"
#include "wheel/BetFile.h"
#include "wheel/UnitDrawCheck.h"
#include "wheel/UnitWinAnalysis.h"
#include "wheel/history/UnitDrawHistory.h"
#include "wheel/history/UnitPrizeAnalysis.h"
#include "wheel/history/UnitPrizeSettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <memory>

using namespace quorbel;

QMenu *TFrmSortivo::CreateBetListMenu()
{
    // Qt's own menu of a read-only text ("复制", "全选"), then what the bets are for.
    QMenu *menu = RzMemo1->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("BetListMenu"));
    if (QAction *copy = menu->findChild<QAction *>(QStringLiteral("edit-copy"))) {
        // Copies like Ctrl+C, the shortcut it shows: whole lines, all of them without a selection.
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        copy->setEnabled(!RzMemo1->document()->isEmpty());
        connect(copy, &QAction::triggered, this, &TFrmSortivo::CopyBetLines);
    }
    menu->addSeparator();
    QAction *check = menu->addAction(QStringLiteral("对奖…"), this, &TFrmSortivo::BetListCheckClick);
    check->setObjectName(QStringLiteral("ActionDrawCheck"));
    QAction *analysis = menu->addAction(QStringLiteral("中奖分析…"), this, &TFrmSortivo::BetListAnalysisClick);
    analysis->setObjectName(QStringLiteral("ActionWinAnalysis"));
    analysis->setEnabled(FLastRequest.has_value());
    // Before the two items above, which keep their places from the bottom of the menu.
    auto *conditions = new QAction(QStringLiteral("条件…"), menu);
    conditions->setObjectName(QStringLiteral("ActionConditions"));
    connect(conditions, &QAction::triggered, this, &TFrmSortivo::ConditionsClick);
    menu->insertAction(check, conditions);
    // The draw history and the prizes, for any bets in the list.
    menu->addSeparator();
    QAction *prizes = menu->addAction(QStringLiteral("奖金分析…"), this, &TFrmSortivo::BetListPrizeAnalysisClick);
    prizes->setObjectName(QStringLiteral("ActionPrizeAnalysis"));
    menu->addAction(QStringLiteral("开奖记录与统计…"), this, &TFrmSortivo::DrawHistoryClick)
        ->setObjectName(QStringLiteral("ActionDrawHistory"));
    menu->addAction(QStringLiteral("奖金设置…"), this, &TFrmSortivo::PrizeSettingsClick)
        ->setObjectName(QStringLiteral("ActionPrizeSettings"));
    return menu;
}

void TFrmSortivo::RzMemo1ContextPopup(const QPoint &position)
{
    const std::unique_ptr<QMenu> menu(CreateBetListMenu());
    menu->exec(RzMemo1->viewport()->mapToGlobal(position));
}

void TFrmSortivo::CopyBetLines()
{
    QStringList lines = BetListLines();
    const QTextCursor cursor = RzMemo1->textCursor();
    if (cursor.hasSelection()) {
        const QTextDocument *document = RzMemo1->document();
        const int first = document->findBlock(cursor.selectionStart()).blockNumber();
        const QTextBlock endBlock = document->findBlock(cursor.selectionEnd());
        // A selection that ends at the very start of a line does not take that line.
        const int last = endBlock.blockNumber() - (cursor.selectionEnd() == endBlock.position() ? 1 : 0);
        lines = lines.mid(first, last - first + 1);
    }
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(BetFileText(lines));
}

void TFrmSortivo::BetListCheckClick()
{
    ShowDrawCheck(this, BetListLines(), FLastDraw);
}

void TFrmSortivo::BetListAnalysisClick()
{
    if (!FLastRequest) {
        MessageBoxes::show(this, QStringLiteral("请先生成投注组合"), QStringLiteral("提示"), MessageIcon::Information);
        return;
    }
    // A shipped 中7保t formula without bankers or conditions has its own analysis; every
    // other list is analysed over the draws its promise speaks of.
    const bool plain = FLastRequest->bankers.isEmpty() && !FLastRequest->hasConditions();
    if (FLastFormula && plain && FLastRequest->guarantee.match == 7)
        ShowWinAnalysis(this, *FLastFormula, FLastSelection);
    else
        ShowBetListAnalysis();
}

void TFrmSortivo::BetListPrizeAnalysisClick()
{
    ShowPrizeAnalysis(this, BetListLines());
}

void TFrmSortivo::DrawHistoryClick()
{
    ShowDrawHistory(this, BetListLines());
}

void TFrmSortivo::PrizeSettingsClick()
{
    ShowPrizeSettings(this);
}
