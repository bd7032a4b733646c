#pragma once

#include "wheel/history/HistoryDraw.h"

#include <QDialog>
#include <QStringList>

class NumberChart;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The draw history dialog ("开奖记录与统计"): a record file is imported into the history
// (chosen with 浏览…, or its path typed or pasted), which is kept in the user's data
// folder; the statistics of every number show as a table and as a bar chart with the
// hot and cold ends marked; 历史对奖 checks the bet list against every past draw. What
// happened and the results appear as plain text in the pane beside the table. A fixed
// 640 x 480 dialog.
class TFrmDrawHistory : public QDialog
{
    Q_OBJECT
public:
    // `historyPath`: the history file; `listLines`: the lines of the bet list.
    TFrmDrawHistory(const QString &historyPath, const QStringList &listLines, QWidget *parent = nullptr);

    static constexpr int ClientWidth = 640;
    static constexpr int ClientHeight = 480;

    QLabel *Label1 = nullptr; // "记录文件："
    QLineEdit *EditFile = nullptr;
    QPushButton *BtnBrowse = nullptr;
    QPushButton *BtnImport = nullptr;
    QPushButton *BtnCheckHistory = nullptr;
    QLabel *LabelSummary = nullptr;
    NumberChart *ChartNumbers = nullptr;
    QTableWidget *GridStats = nullptr;
    QPlainTextEdit *MemoMessages = nullptr;
    QPushButton *BtnClose = nullptr;

    const quorbel::DrawHistory &history() const { return FHistory; }

public Q_SLOTS:
    void BtnBrowseClick();
    void BtnImportClick();
    void BtnCheckHistoryClick();

private:
    void FormCreate();
    void LoadHistory();
    void ShowHistory();

    QString FHistoryPath;
    QStringList FListLines;
    quorbel::DrawHistory FHistory;
    bool FSorted = false;
};

void ShowDrawHistory(QWidget *parent, const QStringList &listLines);
