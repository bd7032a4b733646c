#pragma once

#include "wheel/SortivoGS.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The analysis dialog ("中奖分析"): for the formula behind the bet list, what
// every draw wins, computed exactly when it opens. A fixed 620 x 460 dialog.
class TFrmWinAnalysis : public QDialog
{
    Q_OBJECT
public:
    // `formula` and `selected` (in marking order) of the last generation.
    TFrmWinAnalysis(const quorbel::TSortivo_GS &formula, const QVector<qint32> &selected, QWidget *parent = nullptr);
    // An analysis made elsewhere (bets with bankers or conditions): its heading and text.
    TFrmWinAnalysis(const QString &heading, const QString &analysis, QWidget *parent = nullptr);

    static constexpr int ClientWidth = 620;
    static constexpr int ClientHeight = 460;

    QLabel *Label1 = nullptr; // the formula and the selection
    QPlainTextEdit *MemoAnalysis = nullptr;
    QPushButton *BtnCopy = nullptr;
    QPushButton *BtnClose = nullptr;

public Q_SLOTS:
    void BtnCopyClick();

private:
    void CreateComponents();
    void FormCreate();
};

void ShowWinAnalysis(QWidget *parent, const quorbel::TSortivo_GS &formula, const QVector<qint32> &selected);
void ShowWinAnalysisText(QWidget *parent, const QString &heading, const QString &analysis);
