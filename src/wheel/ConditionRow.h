#pragma once

#include "wheel/guarantee/ConditionSet.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QSpinBox;

// One condition of the conditions dialog on a line of its own: a check box naming it,
// its range (three, one a zone, for 区间) and its unit. Named "Row" + the condition's
// key ("RowSum", "RowZones"), its parts "Check", "Low", "High" ("Low1".."High3" for the
// zones), so that more columns can be put beside it. A row can also stand for a range
// the wheel engine does not know (重号): made from a name, key, unit and the possible
// values, it is read and shown with shownRange/showRange only.
class ConditionRow : public QWidget
{
    Q_OBJECT
public:
    ConditionRow(const quorbel::ConditionInfo &info, QWidget *parent = nullptr);
    ConditionRow(const char *key, const QString &name, const QString &unit, quorbel::ValueRange possible,
                 QWidget *parent = nullptr);

    static constexpr int Width = 392;
    static constexpr int Height = 24;

    quorbel::Condition condition() const { return m_condition; }
    // Shows the condition's range in the set (unchecked and a default range when unset);
    // showFrom and putInto leave a row that is no engine condition alone.
    void showFrom(const quorbel::ConditionSet &conditions);
    // Puts the row's range into the set, or leaves the condition unset when unchecked.
    void putInto(quorbel::ConditionSet &conditions) const;
    // The single range the row shows, none when unchecked (not for 区间).
    std::optional<quorbel::ValueRange> shownRange() const;
    void showRange(const std::optional<quorbel::ValueRange> &range);

    QCheckBox *Check = nullptr;
    std::array<QSpinBox *, 3> Low{};
    std::array<QSpinBox *, 3> High{};
    QLabel *Unit = nullptr;

Q_SIGNALS:
    void changed();

private:
    ConditionRow(const quorbel::ConditionInfo &info, bool engineCondition, QWidget *parent);
    int spans() const { return m_condition == quorbel::Condition::Zones ? 3 : 1; }
    void updateEnabled();

    quorbel::Condition m_condition;
    quorbel::ValueRange m_possible;
    bool m_engineCondition = true; // false: a range of its own, not in a ConditionSet
};

// The key as it starts an object name: "sum" -> "Sum".
QString ConditionRowName(const quorbel::ConditionInfo &info);
