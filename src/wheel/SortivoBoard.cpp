/*
 * Builds the board of numbered balls and keeps the selection, the bankers and the count line in
 * step with clicks. A ball's tag holds its state: n while number n is unselected and -n while it
 * is selected. Its picture is the entry n - 1 of ImageListUp or ImageListDown. Deselecting a
 * number also drops it from FBankers.
 */
#include "app/UnitSortivo.h"
#include "platform/MessageBoxes.h"
#include "platform/widgets/AutoSizeLabel.h"
#include "platform/widgets/FlatPanel.h"
#include "platform/widgets/ImageControl.h"
#include "wheel/Selection.h"
#include "wheel/guarantee/BankerMarks.h"

#include <QComboBox>
#include <QLabel>

using namespace quorbel;

void TFrmSortivo::LoadGS(const QString &fileName)
{
    quorbel::LoadGS(fileName, FGSList);
}

int TFrmSortivo::FindGS(const QString &name) const
{
    return quorbel::FindGS(FGSList, name);
}

void TFrmSortivo::CreateBalls()
{
    for (int n = 1; n <= BoardSize; ++n) {
        auto *ball = new ImageControl(PanelBall);
        ball->setObjectName(QStringLiteral("Ball%1").arg(n));
        ball->setTag(n);
        // Ten balls to a row in 40 by 38 cells: ball 23 sits in column 2, row 2, at x 92, y 84.
        ball->setGeometry((n - 1) % 10 * 40 + 12, (n - 1) / 10 * 38 + 8, 40, 38);
        ball->setPicture(ImageListUp.picture(n - 1));
        ball->setCursor(Qt::PointingHandCursor);
        connect(ball, &ImageControl::clicked, this, [this, ball] { BallClick(ball); });
        // A right-click marks or unmarks a selected ball as a banker.
        ball->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ball, &QWidget::customContextMenuRequested, this, [this, ball] { BallContextClick(ball); });
        FBallList.append(ball);
    }
}

void TFrmSortivo::BallClick(ImageControl *ball)
{
    const int tag = ball->tag();
    if (tag > 0) {
        // The limit applies only to selecting; a selected ball can always be deselected.
        if (GetSelectedCount() >= SelectionLimit()) {
            MessageBoxes::show(this, QStringLiteral("最多选择 %1 个号码").arg(SelectionLimit()), QStringLiteral("提示"),
                               MessageIcon::Information);
            return;
        }
        ball->setPicture(ImageListDown.picture(tag - 1));
        AddSelected(tag);
    } else {
        ball->setPicture(ImageListUp.picture(-tag - 1));
        RemoveSelected(-tag);
    }
    // The tag's sign flips only after the picture and lists are updated, so the next click takes
    // the other branch.
    ball->setTag(-tag);
    ball->repaint();
    ShowSelectionLine();
    UpdateSelInfo();
}

void TFrmSortivo::AddSelected(qint32 number)
{
    FSelected.append(number);
}

void TFrmSortivo::RemoveSelected(qint32 number)
{
    // Only one occurrence is removed from FSelected. The number also leaves FBankers, so a
    // deselected number never stays a banker.
    RemoveFirst(FSelected, number);
    FBankers.removeOne(number);
}

int TFrmSortivo::GetSelectedCount() const
{
    return int(FSelected.size());
}

QString TFrmSortivo::GetSelectedText() const
{
    return SelectionLineText(FSelected, FBankers);
}

void TFrmSortivo::ClearSelection()
{
    for (ImageControl *ball : FBallList) {
        // Only selected balls are reset; the lists are cleared afterwards in one step.
        if (ball->tag() < 0) {
            ball->setTag(-ball->tag());
            ball->setPicture(ImageListUp.picture(ball->tag() - 1));
            ball->repaint();
        }
    }
    FSelected.clear();
    FBankers.clear();
}

void TFrmSortivo::UpdateSelInfo()
{
    const int count = GetSelectedCount();
    // The formula is looked up by count and the chosen rule's text; when none is found the count
    // line gets a null formula.
    const int index = FindGS(FormulaKey(count, RzComboBox1->currentText()));
    Label3->setText(SelectionCountLineText(count, int(FBankers.size()), FConditions.conditions.setCount(),
                                           index >= 0 ? &FGSList[index] : nullptr));
}

void TFrmSortivo::BtnClearClick()
{
    ClearSelection();
    LabelSel->clear();
    // Clearing shows the empty count text directly instead of looking up a formula for zero
    // numbers.
    Label3->setText(EmptyCountLineText());
}

void TFrmSortivo::RzComboBox1Change()
{
    UpdateSelInfo();
}
