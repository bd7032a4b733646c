/*
 * Asks for how many numbers to pick (RzSpinEdit1) and for the highest number allowed
 * (RzSpinEdit2). OK accepts the dialog and Cancel rejects it. ShowGetCount builds the dialog on
 * the stack and publishes it through the global FrmGetCount while it runs. It sets the count's
 * range and start value from the caller, then, on accept, reads both values through
 * confirmedValue, so text typed but not yet committed still counts.
 */
#include "wheel/UnitGetCount.h"

#include "platform/Fonts.h"
#include "platform/ModalDialogs.h"
#include "platform/widgets/RangeSpinEdit.h"
#include "platform/widgets/Separator.h"

#include <QLabel>
#include <QPushButton>

using namespace quorbel;

// Set only inside ShowGetCount and reset by its ClearOnExit guard on every way out.
TFrmGetCount *FrmGetCount = nullptr;

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

RangeSpinEdit *makeSpinEdit(QWidget *parent, const char *name, const QRect &geometry, int minimum, int maximum,
                            int value)
{
    auto *edit = new RangeSpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setRange(minimum, maximum);
    edit->setValue(value);
    edit->setFrame(true);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

int confirmedValue(RangeSpinEdit *edit)
{
    // OK pressed by Enter or by a click need not take the focus out of the
    // edit first, so the text typed last is taken over (and brought into the
    // edit's range) here.
    edit->interpretText();
    return edit->value();
}

} // namespace

TFrmGetCount::TFrmGetCount(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmGetCount"));
    setWindowTitle(QStringLiteral("号码数量"));
    setFixedSize(ClientWidth, ClientHeight);
    move(DesignLeft, DesignTop);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    Label1 = makeLabel(this, "Label1", QRect(42, 48, 60, 13), QStringLiteral("号码数量："));
    // The 9..16 range and the 9 are defaults; ShowGetCount always replaces them with the caller's
    // bounds and start value.
    RzSpinEdit1 = makeSpinEdit(this, "RzSpinEdit1", QRect(112, 44, 81, 21), 9, 16, 9);
    RzButton1 = makeButton(this, "RzButton1", QRect(112, 90, 75, 23), QStringLiteral("确定(&O)"));
    RzButton2 = makeButton(this, "RzButton2", QRect(194, 90, 75, 23), QStringLiteral("取消(&C)"));
    RzSeparator1 = new Separator(this);
    RzSeparator1->setObjectName(QStringLiteral("RzSeparator1"));
    RzSeparator1->setGeometry(0, 76, ClientWidth, 1);
    RzSeparator1->setColors(palette().color(QPalette::Dark), Qt::white);
    Label2 = makeLabel(this, "Label2", QRect(42, 20, 60, 13), QStringLiteral("最大号码："));
    // The highest number may be 20..40 and starts at 30; ShowGetCount keeps the 30 unless it is
    // given a positive MaxNumber.
    RzSpinEdit2 = makeSpinEdit(this, "RzSpinEdit2", QRect(112, 16, 81, 21), 20, 40, 30);

    RzButton1->setDefault(true);
    // Escape rejects the dialog (QDialog's own handling), as 取消 does.
    connect(RzButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(RzButton2, &QPushButton::clicked, this, &QDialog::reject);

    // Tabbing starts at the highest number, which sits above the count and also takes the first
    // focus.
    setTabOrder(RzSpinEdit2, RzSpinEdit1);
    setTabOrder(RzSpinEdit1, RzButton1);
    setTabOrder(RzButton1, RzButton2);
    RzSpinEdit2->setFocus();

    FormCreate();
}

void TFrmGetCount::FormCreate()
{
    setFont(SongFont(9));
}

int TFrmGetCount::ConfirmedCount()
{
    return confirmedValue(RzSpinEdit1);
}

int TFrmGetCount::ConfirmedMaxNumber()
{
    return confirmedValue(RzSpinEdit2);
}

int ShowGetCount(int MinCount, int MaxCount, int InitialCount, qint32 &MaxNumber)
{
    TFrmGetCount dialog;
    FrmGetCount = &dialog;
    struct ClearOnExit
    {
        // A destructor, so the global is cleared on the -1 return, on the normal return and if
        // anything throws.
        ~ClearOnExit() { FrmGetCount = nullptr; }
    } clearOnExit;

    // The range is set before the value, so InitialCount is set against MinCount..MaxCount and not
    // against the 9..16 given at construction.
    dialog.RzSpinEdit1->setMinimum(MinCount);
    dialog.RzSpinEdit1->setMaximum(MaxCount);
    dialog.RzSpinEdit1->setValue(InitialCount);
    // A MaxNumber of 0 or below keeps the default 30.
    if (MaxNumber > 0)
        dialog.RzSpinEdit2->setValue(MaxNumber);

    // Anything but Accepted (Cancel, Escape or the close box) returns -1 and leaves MaxNumber
    // unchanged.
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return -1;
    MaxNumber = dialog.ConfirmedMaxNumber();
    return dialog.ConfirmedCount();
}
