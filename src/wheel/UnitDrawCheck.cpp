/*
 * Runs the bet check: the draw typed in EditDraw is parsed, the bets come from the bet list or
 * from a bet file, and the report goes into MemoResult. The list's bets are parsed once in the
 * constructor. A file's bets are cached in FFileBets together with FFilePath, the path they were
 * read from. Any edit of the draw, the file path or the chosen source calls ClearResult, so a
 * report shown always matches the current inputs and Copy is enabled only while one is shown.
 * LabelMessage shows either the last error or the skipped-line note for the chosen source.
 * ShowDrawCheck runs the dialog and hands back the draw last typed.
 */
#include "wheel/UnitDrawCheck.h"

#include "platform/AppError.h"
#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "platform/OpenDialog.h"
#include "platform/TypedPath.h"
#include "platform/widgets/Placed.h"
#include "wheel/history/PrizeCheck.h"
#include "wheel/history/PrizeSettingsStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace quorbel;

namespace {

// What stays in the message line while the bets come from a file with bad lines.
QString SkippedLinesText(const BetLines &bets)
{
    // An empty string when nothing was rejected, so ShowMessage clears the label. With 3 rejected
    // lines the note reads "文件中有 3 行…".
    return bets.Rejected.isEmpty()
               ? QString()
               : QStringLiteral("文件中有 %1 行不是投注号码，已跳过（行号见结果）").arg(bets.Rejected.size());
}

} // namespace

TFrmDrawCheck::TFrmDrawCheck(const QStringList &listLines, const QString &draw, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      FListBets(ReadBetLines(listLines))
{
    setObjectName(QStringLiteral("FrmDrawCheck"));
    setWindowTitle(QStringLiteral("对奖"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = place(new QLabel(QStringLiteral("开奖号码："), this), "Label1", QRect(12, 16, 64, 13));
    EditDraw = place(new QLineEdit(this), "EditDraw", QRect(80, 12, 330, 21));
    EditDraw->setPlaceholderText(QStringLiteral("03 07 12 18 25 30 33 + 09"));
    Label2 = place(new QLabel(QStringLiteral("7 个基本号，特别号写在“+”后（可不填），号码间用空格或逗号隔开"), this),
                   "Label2", QRect(80, 38, 460, 13));
    BtnCheck = place(new QPushButton(QStringLiteral("对奖"), this), "BtnCheck", QRect(473, 11, 75, 23));

    RadioList = place(new QRadioButton(QStringLiteral("投注列表中的号码（%1 注）").arg(FListBets.Bets.size()), this),
                      "RadioList", QRect(12, 62, 300, 17));
    RadioFile = place(new QRadioButton(QStringLiteral("投注文件："), this), "RadioFile", QRect(12, 88, 80, 17));
    EditFile = place(new QLineEdit(this), "EditFile", QRect(96, 86, 371, 21));
    EditFile->setPlaceholderText(QStringLiteral("输入或粘贴文件路径，或按“浏览…”选择"));
    BtnBrowse = place(new QPushButton(QStringLiteral("浏览…"), this), "BtnBrowse", QRect(473, 85, 75, 23));

    LabelMessage = place(new QLabel(this), "LabelMessage", QRect(12, 114, 536, 26));
    LabelMessage->setTextFormat(Qt::PlainText); // file names and lines are shown as they are
    LabelMessage->setWordWrap(true);
    QPalette red = LabelMessage->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelMessage->setPalette(red);

    MemoResult = place(new QPlainTextEdit(this), "MemoResult", QRect(12, 144, 536, 274));
    MemoResult->setReadOnly(true);
    MemoResult->setLineWrapMode(QPlainTextEdit::NoWrap);

    BtnCopy = place(new QPushButton(QStringLiteral("复制结果"), this), "BtnCopy", QRect(392, 427, 75, 23));
    BtnClose = place(new QPushButton(QStringLiteral("关闭"), this), "BtnClose", QRect(473, 427, 75, 23));

    // With an empty bet list the list choice is disabled and the file choice is checked, so the
    // dialog opens on the file source.
    const bool listHasBets = !FListBets.Bets.isEmpty();
    RadioList->setEnabled(listHasBets);
    (listHasBets ? RadioList : RadioFile)->setChecked(true);
    // Only BtnCheck may be default, so Enter in either edit runs a check even after one of the
    // other buttons has had the focus.
    BtnCheck->setDefault(true);
    BtnCopy->setAutoDefault(false);
    BtnCopy->setEnabled(false); // nothing to copy yet
    BtnBrowse->setAutoDefault(false);
    BtnClose->setAutoDefault(false);
    // The last draw of this run, selected so that typing replaces it.
    EditDraw->setText(draw);
    EditDraw->selectAll();

    connect(BtnCheck, &QPushButton::clicked, this, &TFrmDrawCheck::BtnCheckClick);
    connect(BtnBrowse, &QPushButton::clicked, this, &TFrmDrawCheck::BtnBrowseClick);
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmDrawCheck::BtnCopyClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditDraw, &QLineEdit::textChanged, this, &TFrmDrawCheck::InputChanged);
    connect(RadioFile, &QRadioButton::toggled, this, &TFrmDrawCheck::InputChanged);
    // textEdited fires only on the user's own edits, so the setText in BtnBrowseClick does not
    // drop the cache.
    connect(EditFile, &QLineEdit::textEdited, this, &TFrmDrawCheck::EditFileEdited);
    connect(EditFile, &QLineEdit::editingFinished, this, &TFrmDrawCheck::EditFileFinished);
    EditDraw->setFocus();

    // Comes last because it sets MemoResult's font, which must exist by then.
    FormCreate();
}

void TFrmDrawCheck::FormCreate()
{
    setFont(SongFont(9));
    MemoResult->setFont(TableFont(9));
}

void TFrmDrawCheck::ShowMessage(const QString &text)
{
    LabelMessage->setText(text);
}

void TFrmDrawCheck::ClearResult()
{
    MemoResult->clear();
    BtnCopy->setEnabled(false);
}

QString TFrmDrawCheck::SourceNote() const
{
    // For the list source the note covers the list's rejected lines.
    if (!RadioFile->isChecked())
        return SkippedLinesText(FListBets);
    // A file source whose path is still being edited has nothing loaded, so it has no note.
    return FFileBets ? SkippedLinesText(*FFileBets) : QString();
}

void TFrmDrawCheck::InputChanged()
{
    ClearResult();
    ShowMessage(SourceNote());
}

void TFrmDrawCheck::EditFileEdited()
{
    FFileBets.reset(); // read again once the path is complete
    FFilePath.clear();
    RadioFile->setChecked(true);
    // Checking RadioFile calls InputChanged only if it was not already checked, so this call
    // covers the case where it already was.
    InputChanged();
}

void TFrmDrawCheck::EditFileFinished()
{
    const QString path = TypedFilePath(EditFile->text());
    // Reads only a path that differs from the one already loaded. editingFinished also fires when
    // the edit loses focus, and this check keeps those repeats from reading the file again.
    if (!path.isEmpty() && !(FFileBets && path == FFilePath))
        LoadFile(path);
}

bool TFrmDrawCheck::LoadFile(const QString &path)
{
    // On success the path is cached and the note for skipped lines is shown. On AppError both the
    // cache and the path are cleared, so a path that failed never counts as loaded. Other
    // exceptions are not caught here.
    ClearResult();
    try {
        FFileBets = LoadBetFile(path);
        FFilePath = path;
        ShowMessage(SkippedLinesText(*FFileBets));
        return true;
    } catch (const AppError &error) {
        FFileBets.reset();
        FFilePath.clear();
        ShowMessage(error.message());
        return false;
    }
}

void TFrmDrawCheck::BtnBrowseClick()
{
    const QString path = OpenDialog::choose(this, QStringLiteral("打开投注文件"), QStringLiteral("文本(*.txt)"));
    // An empty path means the file dialog was cancelled; the current source stays as it is.
    if (path.isEmpty())
        return;
    EditFile->setText(path);
    RadioFile->setChecked(true);
    LoadFile(path); // read again even when it is the same file: it may have changed
}

void TFrmDrawCheck::BtnCheckClick()
{
    // Cleared first, so a check that fails at any step leaves no earlier report on screen.
    ClearResult();
    DrawnNumbers draw;
    try {
        draw = ParseDrawnNumbers(EditDraw->text());
    } catch (const AppError &error) {
        ShowMessage(error.message());
        // ParseDrawnNumbers reports a bad draw by AppError; the focus goes back to the draw so it
        // can be corrected.
        EditDraw->setFocus();
        return;
    }
    const bool fromFile = RadioFile->isChecked();
    if (fromFile) {
        const QString path = TypedFilePath(EditFile->text());
        if (path.isEmpty()) {
            ShowMessage(QStringLiteral("请选择投注文件，或输入它的路径"));
            EditFile->setFocus();
            return;
        }
        // Reuses the cached bets when the path matches; otherwise the file is loaded. When loading
        // fails, LoadFile has already shown why.
        if (!(FFileBets && path == FFilePath) && !LoadFile(path))
            return;
    }
    const BetLines &source = fromFile ? *FFileBets : FListBets;
    if (source.Bets.isEmpty()) {
        ShowMessage(fromFile ? QStringLiteral("投注文件中没有投注号码") : QStringLiteral("投注列表中没有投注号码"));
        return;
    }
    // Replaces any earlier error with the skipped-line note, or clears the label when there is
    // none.
    ShowMessage(SkippedLinesText(source));
    // The tiers and the prizes with the amounts the player set (奖金设置).
    MemoResult->setPlainText(
        FormatCheckReportWithPrizes(CheckBets(source.Bets, draw), source.Rejected, LoadPrizeSettings()));
    BtnCopy->setEnabled(true);
}

void TFrmDrawCheck::BtnCopyClick()
{
    QGuiApplication::clipboard()->setText(MemoResult->toPlainText());
}

void ShowDrawCheck(QWidget *parent, const QStringList &listLines, QString &lastDraw)
{
    TFrmDrawCheck dialog(listLines, lastDraw, parent);
    ModalDialogs::exec(dialog);
    // The draw text is taken back however the dialog was closed, including by Close or Escape.
    lastDraw = dialog.EditDraw->text();
}
