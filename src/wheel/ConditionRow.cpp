#include "wheel/ConditionRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

using namespace quorbel;

QString ConditionRowName(const ConditionInfo &info)
{
    QString key = QString::fromLatin1(info.key);
    key[0] = key[0].toUpper();
    return QStringLiteral("Row") + key;
}

namespace {

QSpinBox *makeSpin(QWidget *parent, const QString &name, const QRect &geometry, const ValueRange &possible)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setGeometry(geometry);
    spin->setRange(possible.low, possible.high);
    return spin;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ConditionRow::ConditionRow(const ConditionInfo &info, QWidget *parent) : ConditionRow(info, true, parent)
{
}

ConditionRow::ConditionRow(const char *key, const QString &name, const QString &unit, ValueRange possible,
                           QWidget *parent)
    // Laid out as a single-range condition; Sum stands in for the kind, never for the set.
    : ConditionRow(ConditionInfo{Condition::Sum, key, name, unit, possible}, false, parent)
{
}

ConditionRow::ConditionRow(const ConditionInfo &info, bool engineCondition, QWidget *parent)
    : QWidget(parent), m_condition(info.condition), m_possible(info.possible), m_engineCondition(engineCondition)
{
    setObjectName(ConditionRowName(info));
    resize(Width, Height);
    Check = new QCheckBox(info.name, this);
    Check->setObjectName(QStringLiteral("Check"));
    Check->setGeometry(0, 2, 100, 20);
    if (m_condition == Condition::Zones) {
        // Each zone holds 0 to 7 of the seven numbers.
        const ValueRange zone{0, 7};
        static const char *const Zones[] = {"1-13", "14-26", "27-40"};
        for (int z = 0; z < 3; ++z) {
            const int left = 104 + z * 96;
            makeLabel(this, QStringLiteral("Zone%1").arg(z + 1), QRect(left, 5, 38, 14), QString::fromLatin1(Zones[z]));
            Low[std::size_t(z)] = makeSpin(this, QStringLiteral("Low%1").arg(z + 1), QRect(left + 36, 1, 24, 22), zone);
            High[std::size_t(z)] = makeSpin(this, QStringLiteral("High%1").arg(z + 1), QRect(left + 62, 1, 24, 22), zone);
            Low[std::size_t(z)]->setButtonSymbols(QAbstractSpinBox::NoButtons);
            High[std::size_t(z)]->setButtonSymbols(QAbstractSpinBox::NoButtons);
        }
        Unit = makeLabel(this, QStringLiteral("Unit"), QRect(Width - 10, 5, 10, 14), QStringLiteral("个"));
    } else {
        Low[0] = makeSpin(this, QStringLiteral("Low"), QRect(104, 1, 64, 22), m_possible);
        makeLabel(this, QStringLiteral("To"), QRect(174, 5, 16, 14), QStringLiteral("至"));
        High[0] = makeSpin(this, QStringLiteral("High"), QRect(192, 1, 64, 22), m_possible);
        Unit = makeLabel(this, QStringLiteral("Unit"), QRect(262, 5, 24, 14), info.unit);
        makeLabel(this, QStringLiteral("Possible"), QRect(292, 5, Width - 292, 14),
                  QStringLiteral("（%1-%2）").arg(m_possible.low).arg(m_possible.high));
    }
    for (int i = 0; i < spans(); ++i) {
        connect(Low[std::size_t(i)], &QSpinBox::valueChanged, this, &ConditionRow::changed);
        connect(High[std::size_t(i)], &QSpinBox::valueChanged, this, &ConditionRow::changed);
    }
    connect(Check, &QCheckBox::toggled, this, [this] {
        updateEnabled();
        Q_EMIT changed();
    });
    updateEnabled();
}

void ConditionRow::updateEnabled()
{
    for (int i = 0; i < spans(); ++i) {
        Low[std::size_t(i)]->setEnabled(Check->isChecked());
        High[std::size_t(i)]->setEnabled(Check->isChecked());
    }
}

void ConditionRow::showFrom(const ConditionSet &conditions)
{
    if (!m_engineCondition)
        return;
    const QSignalBlocker blockCheck(Check);
    if (m_condition == Condition::Zones) {
        const ZoneRanges zones = conditions.zones.value_or(ZoneRanges{ValueRange{0, 7}, ValueRange{0, 7}, ValueRange{0, 7}});
        Check->setChecked(conditions.zones.has_value());
        for (std::size_t z = 0; z < 3; ++z) {
            const QSignalBlocker blockLow(Low[z]), blockHigh(High[z]);
            Low[z]->setValue(zones[z].low);
            High[z]->setValue(zones[z].high);
        }
    } else {
        const ValueRange range = conditions.range(m_condition).value_or(m_possible);
        Check->setChecked(conditions.range(m_condition).has_value());
        const QSignalBlocker blockLow(Low[0]), blockHigh(High[0]);
        Low[0]->setValue(range.low);
        High[0]->setValue(range.high);
    }
    updateEnabled();
}

void ConditionRow::putInto(ConditionSet &conditions) const
{
    if (!m_engineCondition)
        return;
    if (m_condition == Condition::Zones) {
        conditions.zones.reset();
        if (Check->isChecked()) {
            ZoneRanges zones;
            for (std::size_t z = 0; z < 3; ++z)
                zones[z] = ValueRange{Low[z]->value(), High[z]->value()};
            conditions.zones = zones;
        }
        return;
    }
    conditions.range(m_condition).reset();
    if (Check->isChecked())
        conditions.range(m_condition) = ValueRange{Low[0]->value(), High[0]->value()};
}

std::optional<ValueRange> ConditionRow::shownRange() const
{
    if (!Check->isChecked())
        return std::nullopt;
    return ValueRange{Low[0]->value(), High[0]->value()};
}

void ConditionRow::showRange(const std::optional<ValueRange> &range)
{
    const QSignalBlocker blockCheck(Check), blockLow(Low[0]), blockHigh(High[0]);
    const ValueRange shown = range.value_or(m_possible);
    Check->setChecked(range.has_value());
    Low[0]->setValue(shown.low);
    High[0]->setValue(shown.high);
    updateEnabled();
}
