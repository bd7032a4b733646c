/*
 * Runs the draw history dialog. The constructor builds fixed-position widgets, then loads the
 * stored history into FHistory and shows it. ShowHistory recomputes the statistics from FHistory
 * and refills the summary, the chart and the 40-row table each time the history changes. Importing
 * merges a file's draws into a copy of FHistory, saves the copy when draws were added, and only
 * then replaces FHistory. The history check reads the bet lines given at construction and the
 * stored prize amounts on each click; messages and results go to MemoMessages.
 */
#include "wheel/history/UnitDrawHistory.h"

#include "platform/AppError.h"
#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "platform/OpenDialog.h"
#include "platform/TypedPath.h"
#include "platform/widgets/Placed.h"
#include "wheel/DrawCheck.h"
#include "wheel/Selection.h"
#include "wheel/history/HistoryImport.h"
#include "wheel/history/HistoryLine.h"
#include "wheel/history/HistoryMerge.h"
#include "wheel/history/HistoryStore.h"
#include "wheel/history/NumberChart.h"
#include "wheel/history/NumberStats.h"
#include "wheel/history/PrizeCheck.h"
#include "wheel/history/PrizeSettingsStore.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace quorbel;

namespace {

// Makes a right-aligned cell that holds the int itself rather than its text, so sorting compares
// values: 9 sorts before 10, where text would put "10" first.
QTableWidgetItem *NumberItem(int value)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value); // sorts as a number
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TFrmDrawHistory::TFrmDrawHistory(const QString &historyPath, const QStringList &listLines, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      FHistoryPath(historyPath),
      FListLines(listLines)
{
    setObjectName(QStringLiteral("FrmDrawHistory"));
    setWindowTitle(QStringLiteral("开奖记录与统计"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = place(new QLabel(QStringLiteral("记录文件："), this), "Label1", QRect(12, 16, 64, 13));
    EditFile = place(new QLineEdit(this), "EditFile", QRect(80, 12, 306, 21));
    EditFile->setPlaceholderText(QStringLiteral("输入或粘贴开奖记录文件的路径"));
    BtnBrowse = place(new QPushButton(QStringLiteral("浏览…"), this), "BtnBrowse", QRect(392, 11, 75, 23));
    BtnImport = place(new QPushButton(QStringLiteral("导入"), this), "BtnImport", QRect(473, 11, 75, 23));
    BtnCheckHistory = place(new QPushButton(QStringLiteral("历史对奖"), this), "BtnCheckHistory",
                            QRect(553, 11, 75, 23));

    LabelSummary = place(new QLabel(this), "LabelSummary", QRect(12, 40, 616, 13));
    LabelSummary->setTextFormat(Qt::PlainText); // issue numbers and paths as they are

    ChartNumbers = place(new NumberChart(this), "ChartNumbers", QRect(12, 58, 616, 150));

    // Forty rows, one per number; ShowHistory fills each row by its index into stats.numbers.
    GridStats = place(new QTableWidget(40, 6, this), "GridStats", QRect(12, 216, 330, 226));
    GridStats->setHorizontalHeaderLabels({QStringLiteral("号码"), QStringLiteral("基本号"), QStringLiteral("特别号"),
                                          QStringLiteral("当前遗漏"), QStringLiteral("最大遗漏"),
                                          QStringLiteral("冷热")});
    GridStats->verticalHeader()->setVisible(false);
    GridStats->verticalHeader()->setDefaultSectionSize(18);
    GridStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridStats->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {40, 52, 52, 62, 62, 40};
    for (int c = 0; c < 6; ++c)
        GridStats->setColumnWidth(c, widths[c]);

    MemoMessages = place(new QPlainTextEdit(this), "MemoMessages", QRect(350, 216, 278, 226));
    MemoMessages->setReadOnly(true);
    MemoMessages->setLineWrapMode(QPlainTextEdit::NoWrap);

    BtnClose = place(new QPushButton(QStringLiteral("关闭"), this), "BtnClose", QRect(553, 449, 75, 23));

    // The other buttons drop auto-default so that focusing one of them does not take Enter away
    // from import.
    BtnImport->setDefault(true); // Enter in the path imports
    BtnBrowse->setAutoDefault(false);
    BtnCheckHistory->setAutoDefault(false);
    BtnClose->setAutoDefault(false);
    connect(BtnBrowse, &QPushButton::clicked, this, &TFrmDrawHistory::BtnBrowseClick);
    connect(BtnImport, &QPushButton::clicked, this, &TFrmDrawHistory::BtnImportClick);
    connect(BtnCheckHistory, &QPushButton::clicked, this, &TFrmDrawHistory::BtnCheckHistoryClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    // Fonts are set before anything is loaded. LoadHistory may write to MemoMessages, and
    // ShowHistory then draws from what it loaded.
    FormCreate();
    LoadHistory();
    ShowHistory();
    EditFile->setFocus();
}

void TFrmDrawHistory::FormCreate()
{
    setFont(SongFont(9));
    MemoMessages->setFont(TableFont(9));
}

// On a load error FHistory stays empty, as at construction, and the message replaces the pane's
// text. Lines of the stored file that are not draws are listed without stopping the load.
void TFrmDrawHistory::LoadHistory()
{
    try {
        const ImportedDraws stored = LoadStoredHistory(FHistoryPath);
        FHistory = stored.draws;
        if (!stored.rejected.isEmpty())
            MemoMessages->setPlainText(QStringLiteral("开奖记录中有些行不是开奖号码：\n")
                                       + FormatRejectedHistoryLines(stored.rejected));
    } catch (const AppError &error) {
        MemoMessages->setPlainText(error.message());
    }
}

void TFrmDrawHistory::ShowHistory()
{
    // With no draws the summary says so, but the statistics are still computed and shown for the
    // empty history, and the check button is disabled at the end.
    if (FHistory.isEmpty()) {
        LabelSummary->setText(QStringLiteral("还没有开奖记录"));
    } else {
        const HistoryDraw &last = FHistory.back();
        LabelSummary->setText(QStringLiteral("开奖记录：共 %1 期，最近一期 %2")
                                  .arg(FHistory.size())
                                  .arg(FormatHistoryLine(last)));
    }
    const NumberStats stats = CountNumberStats(FHistory);
    const HotColdEnds ends = HotAndCold(stats);
    ChartNumbers->setStats(stats);
    // Sorting is off while cells are set. With it on, a row could move after its first cell was
    // set, and the remaining cells of that number would land in another row.
    GridStats->setSortingEnabled(false);
    for (int row = 0; row < 40; ++row) {
        const NumberStat &stat = stats.numbers[std::size_t(row)];
        auto *number = new QTableWidgetItem(FormatNumber(stat.number));
        number->setTextAlignment(Qt::AlignCenter);
        GridStats->setItem(row, 0, number);
        GridStats->setItem(row, 1, NumberItem(stat.basicCount));
        GridStats->setItem(row, 2, NumberItem(stat.specialCount));
        GridStats->setItem(row, 3, NumberItem(stat.currentGap));
        GridStats->setItem(row, 4, NumberItem(stat.longestGap));
        const bool hot = ends.hot.contains(stat.number);
        const bool cold = ends.cold.contains(stat.number);
        // A number can be at both ends at once and then shows 热冷. Its colour is the hot one
        // whenever it is hot and the cold one otherwise, including unmarked numbers.
        auto *mark = new QTableWidgetItem(hot && cold ? QStringLiteral("热冷") : hot ? QStringLiteral("热")
                                                                              : cold ? QStringLiteral("冷")
                                                                                     : QString());
        mark->setTextAlignment(Qt::AlignCenter);
        mark->setForeground(hot ? NumberChart::HotColor : NumberChart::ColdColor);
        GridStats->setItem(row, 5, mark);
    }
    // Turning sorting back on re-sorts by the header's current column, so a refill keeps the order
    // the player chose.
    GridStats->setSortingEnabled(true);
    if (!FSorted) { // by number at first; later as the player clicked
        GridStats->sortByColumn(0, Qt::AscendingOrder);
        FSorted = true;
    }
    BtnCheckHistory->setEnabled(!FHistory.isEmpty());
}

void TFrmDrawHistory::BtnBrowseClick()
{
    // An empty path means the player cancelled. A chosen file is put in the path box and imported
    // at once.
    const QString path = OpenDialog::choose(this, QStringLiteral("打开开奖记录"), QStringLiteral("开奖记录(*.txt *.csv)"));
    if (path.isEmpty())
        return;
    EditFile->setText(QDir::toNativeSeparators(path));
    BtnImportClick();
}

void TFrmDrawHistory::BtnImportClick()
{
    const QString path = TypedFilePath(EditFile->text());
    if (path.isEmpty()) {
        MemoMessages->setPlainText(QStringLiteral("请选择开奖记录文件，或输入它的路径"));
        EditFile->setFocus();
        return;
    }
    const QString name = QDir::toNativeSeparators(path);
    try {
        const ImportedDraws imported = LoadHistoryFile(path);
        // The merge works on a copy, so if loading the file or saving throws, FHistory is left
        // unchanged and only the error is shown.
        DrawHistory merged = FHistory;
        const MergeReport report = MergeDraws(merged, imported.draws);
        // When the file brought no new draws, the stored file is not rewritten.
        if (report.added > 0)
            SaveHistory(FHistoryPath, merged); // only what was saved is shown as the history
        FHistory = merged;
        QString text = QStringLiteral("导入“%1”：\n读到 %2 期，新增 %3 期，已有 %4 期")
                           .arg(name)
                           .arg(imported.draws.size())
                           .arg(report.added)
                           .arg(report.duplicates);
        // Conflicting draws keep the existing numbers, and each conflict's text is listed on its
        // own line.
        if (!report.conflicts.isEmpty())
            text += QStringLiteral("，%1 期号码不同（保留已有的）：\n").arg(report.conflicts.size())
                    + report.conflicts.join(QLatin1Char('\n'));
        text += QLatin1Char('\n');
        if (!imported.rejected.isEmpty())
            text += QStringLiteral("跳过 %1 行：\n").arg(imported.rejected.size())
                    + FormatRejectedHistoryLines(imported.rejected);
        MemoMessages->setPlainText(text);
    } catch (const AppError &error) {
        MemoMessages->setPlainText(error.message());
    }
    // Runs after success and failure alike, so the summary, table and button state follow
    // FHistory.
    ShowHistory();
}

void TFrmDrawHistory::BtnCheckHistoryClick()
{
    // Bets are re-read on each click from the lines given at construction. The amounts are loaded
    // from the store each time, so amounts changed in the settings dialog apply to the next check.
    const BetLines bets = ReadBetLines(FListLines);
    if (bets.Bets.isEmpty()) {
        MemoMessages->setPlainText(QStringLiteral("投注列表中没有投注号码"));
        return;
    }
    const PrizeSettings settings = LoadPrizeSettings();
    MemoMessages->setPlainText(FormatHistoryCheck(CheckBetsOverHistory(bets.Bets, FHistory, settings), FHistory,
                                                  settings));
}

void ShowDrawHistory(QWidget *parent, const QStringList &listLines)
{
    // Uses the default history path; the dialog lives on the stack for the modal run.
    TFrmDrawHistory dialog(DefaultHistoryPath(), listLines, parent);
    ModalDialogs::exec(dialog);
}
