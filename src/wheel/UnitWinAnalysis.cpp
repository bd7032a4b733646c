/*
 * Shows the win analysis in a read-only text box. The dialog is built in one of two ways: from a
 * formula and a selection, where AnalyseWins and FormatWinAnalysis run in the constructor, or from
 * a heading and a text made elsewhere. Both constructors share CreateComponents for the widgets
 * and FormCreate for the fonts, in that order. Copy places the whole text on the clipboard, and
 * ShowWinAnalysis and ShowWinAnalysisText run the dialog modally.
 */
#include "wheel/UnitWinAnalysis.h"

#include "platform/AppError.h"
#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "wheel/WinAnalysis.h"
// After the analysis: its function FormulaKey would hide the design's struct of that name.
#include "wheel/Selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace quorbel;

TFrmWinAnalysis::TFrmWinAnalysis(const TSortivo_GS &formula, const QVector<qint32> &selected, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    CreateComponents();
    QVector<qint32> sorted = selected; // what was chosen, not in which order
    std::sort(sorted.begin(), sorted.end());
    // The heading shows the formula's name and the selection in ascending order.
    Label1->setText(QStringLiteral("公式 %1　所选号码 %2").arg(formula.Name, SelectedText(sorted).trimmed()));

    // A failed analysis, such as a formula not for 7-number bets, becomes the memo's text, so the
    // dialog still opens and shows why.
    try {
        const WinAnalysis analysis = AnalyseWins(formula);
        MemoAnalysis->setPlainText(FormatWinAnalysis(analysis));
    } catch (const AppError &error) {
        MemoAnalysis->setPlainText(QStringLiteral("无法分析：%1").arg(error.message()));
    }

    // Must follow CreateComponents because it sets MemoAnalysis's font.
    FormCreate();
}

TFrmWinAnalysis::TFrmWinAnalysis(const QString &heading, const QString &analysis, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    CreateComponents();
    Label1->setText(heading);
    MemoAnalysis->setPlainText(analysis);
    FormCreate();
}

void TFrmWinAnalysis::CreateComponents()
{
    setObjectName(QStringLiteral("FrmWinAnalysis"));
    setWindowTitle(QStringLiteral("中奖分析"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 12, 596, 13);
    // Plain text, so a formula name or heading is never read as rich text.
    Label1->setTextFormat(Qt::PlainText);

    MemoAnalysis = new QPlainTextEdit(this);
    MemoAnalysis->setObjectName(QStringLiteral("MemoAnalysis"));
    MemoAnalysis->setGeometry(12, 32, 596, 386);
    MemoAnalysis->setReadOnly(true);
    // No wrapping, so the fixed-width table columns stay lined up.
    MemoAnalysis->setLineWrapMode(QPlainTextEdit::NoWrap);

    BtnCopy = new QPushButton(QStringLiteral("复制结果"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnCopy->setGeometry(452, 427, 75, 23);
    BtnClose = new QPushButton(QStringLiteral("关闭"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(533, 427, 75, 23);
    // Close is the default button, so Enter closes the dialog; it accepts the dialog rather than
    // rejecting it.
    BtnClose->setDefault(true);
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmWinAnalysis::BtnCopyClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmWinAnalysis::FormCreate()
{
    setFont(SongFont(9));
    MemoAnalysis->setFont(TableFont(9));
}

void TFrmWinAnalysis::BtnCopyClick()
{
    QGuiApplication::clipboard()->setText(MemoAnalysis->toPlainText());
}

void ShowWinAnalysis(QWidget *parent, const TSortivo_GS &formula, const QVector<qint32> &selected)
{
    TFrmWinAnalysis dialog(formula, selected, parent);
    ModalDialogs::exec(dialog);
}

void ShowWinAnalysisText(QWidget *parent, const QString &heading, const QString &analysis)
{
    TFrmWinAnalysis dialog(heading, analysis, parent);
    ModalDialogs::exec(dialog);
}
