#pragma once

#include "wheel/DrawCheck.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The check dialog ("对奖"): the drawn numbers are typed or pasted, the bets
// come from the bet list or from a saved bet file (chosen with 浏览…, or its
// path typed or pasted), and the result lists every bet with its matches and
// a summary, all of it copyable as text. A result shown always belongs to the
// draw and the bets in the dialog: it is cleared as soon as either changes or
// a check fails. A fixed 560 x 460 dialog; problems are shown in the dialog
// itself.
class TFrmDrawCheck : public QDialog
{
    Q_OBJECT
public:
    // `listLines`: the lines of the bet list; `draw`: the draw offered at first.
    explicit TFrmDrawCheck(const QStringList &listLines, const QString &draw = QString(), QWidget *parent = nullptr);

    static constexpr int ClientWidth = 560;
    static constexpr int ClientHeight = 460;

    QLabel *Label1 = nullptr;         // "开奖号码："
    QLineEdit *EditDraw = nullptr;
    QLabel *Label2 = nullptr;         // how to write the draw
    QPushButton *BtnCheck = nullptr;
    QRadioButton *RadioList = nullptr;
    QRadioButton *RadioFile = nullptr;
    QLineEdit *EditFile = nullptr;
    QPushButton *BtnBrowse = nullptr;
    QLabel *LabelMessage = nullptr;   // what is wrong with the input, in red
    QPlainTextEdit *MemoResult = nullptr;
    QPushButton *BtnCopy = nullptr;
    QPushButton *BtnClose = nullptr;

public Q_SLOTS:
    void BtnCheckClick();
    void BtnBrowseClick();
    void BtnCopyClick();

private:
    void FormCreate();
    void ShowMessage(const QString &text);
    void ClearResult();
    // Drops what is shown about an earlier input: the result, and any message
    // but the one on the chosen bets' skipped lines.
    void InputChanged();
    void EditFileEdited();
    void EditFileFinished();
    // Reads the bet file; on failure the message says why and false is returned.
    bool LoadFile(const QString &path);
    QString SourceNote() const;

    quorbel::BetLines FListBets;
    std::optional<quorbel::BetLines> FFileBets; // read from FFilePath
    QString FFilePath;
};

// Runs the check dialog modally over the bet list's lines. `lastDraw` is the
// draw offered when it opens, and takes the draw the dialog was closed with.
void ShowDrawCheck(QWidget *parent, const QStringList &listLines, QString &lastDraw);
