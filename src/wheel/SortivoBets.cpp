#include "app/UnitSortivo.h"
#include "platform/AppError.h"
#include "platform/MessageBoxes.h"
#include "wheel/BetExpansion.h"
#include "wheel/BetFile.h"
#include "wheel/Selection.h"
#include "wheel/guarantee/Guarantee.h"
#include "wheel/guarantee/PromiseText.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace quorbel;

namespace {

void warn(QWidget *parent, const QString &text)
{
    MessageBoxes::show(parent, text, QStringLiteral("警告"), MessageIcon::Warning);
}

} // namespace

void TFrmSortivo::BtnCreateClick()
{
    if (FBuild)
        return; // a wheel is being built; its panel offers to cancel it
    const int n = GetSelectedCount();
    // The two first rules without bankers or conditions keep their own path: a shipped
    // formula for 9 to 16 numbers, or a warning.
    const bool plain = FBankers.isEmpty() && FConditions.conditions.isEmpty();
    const bool seedRule = RzComboBox1->currentIndex() < 2;
    if (plain && seedRule && n < MinBetSelection) {
        warn(this, QStringLiteral("最少选择%1个号码").arg(MinBetSelection));
        return;
    }
    const QString key = FormulaKey(n, RzComboBox1->currentText());
    const int index = FindGS(key);
    const bool known = TryParseGuarantee(RzComboBox1->currentText()).has_value();
    if (!known || (plain && seedRule && index < 0 && n <= MaxSelectedCount)) {
        warn(this, QStringLiteral("无法获得计算公式"));
        return;
    }
    if (!plain || index < 0 || n < MinBetSelection) {
        // Bankers, conditions, or no shipped formula: built on the spot, then proven.
        StartWheelBuild(CurrentRequest());
        return;
    }
    // Expand before touching the list: a formula refused for a position
    // outside the selection leaves the earlier bets in place.
    QStringList lines;
    try {
        lines = GenerateBetLines(FGSList[index], FSelected);
    } catch (const AppError &error) {
        warn(this, error.message());
        return;
    }
    RzMemo1->setPlainText(lines.join(QLatin1Char('\n')));
    FLastFormula = FGSList[index];
    FLastSelection = FSelected;
    FLastRequest = CurrentRequest();
    FLastBets = ExpandFormula(FGSList[index], FSelected);
    ShowPromise(PromiseText(*FLastRequest));
}

QStringList TFrmSortivo::BetListLines() const
{
    const QString text = RzMemo1->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TFrmSortivo::BtnSaveClick()
{
    if (!SaveDialog1.execute(this))
        return;
    try {
        SaveBetFile(SaveDialog1.fileName(), BetListLines());
    } catch (const AppError &error) {
        MessageBoxes::showError(this, error.message());
    }
}
