#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/history/PrizeAnalysis.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;

// The prize analysis dialog ("奖金分析"): for the bets of the list, over every possible
// draw and special number, the chance of a prize and of each tier and the prize to
// expect against the cost. The count runs on a worker thread while the dialog shows
// that it is counting (about a second for 11,440 bets); 奖金设置… changes the
// amounts and the figures follow. A fixed 620 x 460 dialog.
class TFrmPrizeAnalysis : public QDialog
{
    Q_OBJECT
public:
    TFrmPrizeAnalysis(const QVector<quorbel::TBet> &bets, QWidget *parent = nullptr);
    ~TFrmPrizeAnalysis() override;

    static constexpr int ClientWidth = 620;
    static constexpr int ClientHeight = 460;

    QLabel *Label1 = nullptr; // how many bets
    QPlainTextEdit *MemoAnalysis = nullptr;
    QPushButton *BtnSettings = nullptr;
    QPushButton *BtnCopy = nullptr;
    QPushButton *BtnClose = nullptr;

    bool counted() const { return FAnalysis.has_value(); }

public Q_SLOTS:
    void BtnSettingsClick();
    void BtnCopyClick();

private:
    void FormCreate();
    void ShowAnalysis();

    std::shared_ptr<quorbel::PrizeAnalysis> FWorkerResult; // written by the worker only
    QThread *FWorker = nullptr;
    std::optional<quorbel::PrizeAnalysis> FAnalysis;
};

// Opens the analysis over the bet list's lines; a list without bets is said in a
// message box instead.
void ShowPrizeAnalysis(QWidget *parent, const QStringList &listLines);
