/*
 * Edits the seven prize amounts. The constructor lays out one labelled line edit per tier,
 * prefilled from the given settings. OK turns the edits back into the parser's seven-word syntax,
 * so ParsePrizeSettings does all the checking, and FSettings changes only when that parse
 * succeeds. ShowPrizeSettings then writes the accepted amounts to the store.
 */
#include "wheel/history/UnitPrizeSettings.h"

#include "platform/AppError.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "wheel/history/PrizeSettingsStore.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

using namespace quorbel;

TFrmPrizeSettings::TFrmPrizeSettings(const PrizeSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      FSettings(settings)
{
    setObjectName(QStringLiteral("FrmPrizeSettings"));
    setWindowTitle(QStringLiteral("奖金设置"));
    setFixedSize(ClientWidth, ClientHeight);

    for (int i = 0; i < kPrizeTierCount; ++i) {
        const PrizeTier tier = TierAt(i);
        // Rows are 26 pixels apart: the first is at y 12 and the seventh at 168, above the note at
        // 196.
        const int y = 12 + i * 26;
        QLabel *label = new QLabel(QStringLiteral("%1（%2）：").arg(TierName(tier), TierRule(tier)), this);
        label->setObjectName(QStringLiteral("LabelTier%1").arg(i + 1));
        label->setGeometry(12, y + 4, 110, 13);
        QLineEdit *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EditPrize%1").arg(i + 1));
        edit->setGeometry(128, y, 120, 21);
        edit->setAlignment(Qt::AlignRight);
        // Accepts digits only, up to 2000000000, which stays below the parser's limit.
        edit->setValidator(new QIntValidator(0, 2000000000, edit));
        // An unknown amount leaves the edit empty.
        if (const std::optional<qint64> &amount = settings.amount(tier))
            edit->setText(QString::number(*amount));
        // The first three are the pool tiers the parser allows to be unknown, so they show 未定 when
        // empty.
        if (i < 3)
            edit->setPlaceholderText(QStringLiteral("未定"));
        QLabel *unit = new QLabel(QStringLiteral("元"), this);
        unit->setObjectName(QStringLiteral("LabelUnit%1").arg(i + 1));
        unit->setGeometry(254, y + 4, 30, 13);
        LabelTier[std::size_t(i)] = label;
        EditPrize[std::size_t(i)] = edit;
    }
    LabelNote = new QLabel(QStringLiteral("一至三等奖按当期奖池而定，不知道可不填。"), this);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    LabelNote->setGeometry(12, 196, 276, 13);
    LabelMessage = new QLabel(this);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setGeometry(12, 212, 276, 13);
    LabelMessage->setTextFormat(Qt::PlainText);
    // Messages show in dark red so that a refused entry stands out from the note above.
    QPalette red = LabelMessage->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelMessage->setPalette(red);

    BtnOK = new QPushButton(QStringLiteral("确定"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(132, 230, 75, 23);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(213, 230, 75, 23);
    BtnCancel->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmPrizeSettings::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TFrmPrizeSettings::FormCreate()
{
    setFont(SongFont(9));
}

void TFrmPrizeSettings::BtnOKClick()
{
    QStringList words;
    for (QLineEdit *edit : EditPrize) {
        const QString text = edit->text().trimmed();
        // An empty edit becomes "?". An empty top tier is then read as unknown, and an empty lower
        // tier is refused with the parser's message.
        words << (text.isEmpty() ? QStringLiteral("?") : text);
    }
    try {
        FSettings = ParsePrizeSettings(words.join(QLatin1Char(' ')));
    } catch (const AppError &error) {
        // The dialog stays open with the reason under the fields, and FSettings keeps its previous
        // value.
        LabelMessage->setText(error.message());
        return;
    }
    accept();
}

bool ShowPrizeSettings(QWidget *parent)
{
    TFrmPrizeSettings dialog(LoadPrizeSettings(), parent);
    // Cancel, or closing the window, stores nothing and returns false.
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return false;
    try {
        SavePrizeSettings(dialog.settings());
    } catch (const AppError &error) {
        // True is still returned when writing fails, after the player has been shown the error.
        MessageBoxes::showError(parent, error.message()); // the standard error report
    }
    return true;
}
