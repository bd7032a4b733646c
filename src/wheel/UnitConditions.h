#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/guarantee/ConditionStore.h"
#include "wheel/guarantee/WheelRequest.h"
#include "wheel/history/BackTest.h"

#include <QDialog>
#include <QVector>

#include <cstdint>
#include <optional>
#include <thread>

class ConditionRow;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// The conditions dialog ("条件"): a range for each condition, the tolerance, and the way
// they are used (过滤 or 保证). As the player types it counts the draws that pass, of
// all C(40,7) and of those the current selection's promise speaks of (on a worker
// thread, the latest settings only), and the listed bets that pass. Beside each
// condition, and for the whole set, the share of the user's past draws that pass.
// 重号 (numbers shared with the last past draw) is a row of its own: the engine cannot
// build with it, so it counts in the shares and the listed bets only. A fixed-pixel dialog.
class TFrmConditions : public QDialog
{
    Q_OBJECT
public:
    // `current`: the selection, bankers and guarantee on the board now (the selection may
    // not yet be a valid one); `listed`: the bets in the bet list.
    TFrmConditions(const quorbel::StoredConditions &initial, const quorbel::WheelRequest &current,
                   const QVector<quorbel::TBet> &listed, QWidget *parent = nullptr);
    ~TFrmConditions() override;

    static constexpr int ClientWidth = 540;
    static constexpr int ClientHeight = 544;

    // What the dialog shows; valid when BtnOK is enabled.
    quorbel::StoredConditions conditions() const;
    // Whether the counts shown are those of the settings shown (no count pending).
    bool countsUpToDate() const;

    QVector<ConditionRow *> Rows;      // in the order of Condition
    ConditionRow *RowRepeats = nullptr; // 重号; disabled without a history
    QVector<QLabel *> RowHistory;      // the history share beside each row, 重号 last
    QSpinBox *SpinTolerance = nullptr;
    QRadioButton *RadioFilter = nullptr;
    QRadioButton *RadioProven = nullptr;
    QLabel *LabelModeNote = nullptr;   // what the chosen way promises, or why 保证 is not offered
    QLabel *LabelDraws = nullptr;      // passing draws of all C(40,7)
    QLabel *LabelHistoryDraws = nullptr; // passing past draws, or that there are none
    QLabel *LabelPromiseDraws = nullptr; // passing draws of the selection's promise
    QLabel *LabelBets = nullptr;       // listed bets that pass
    QLabel *LabelRepeatsNote = nullptr; // what 重号 is used for, when it is ticked
    QLabel *LabelError = nullptr;      // why the settings cannot be used
    QPushButton *BtnClearAll = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

public Q_SLOTS:
    void BtnClearAllClick();

private:
    struct Counts
    {
        std::int64_t passing = 0;
        std::optional<std::int64_t> promiseDraws;
        std::optional<std::int64_t> promisePassing;
    };

    void FormCreate();
    void LoadHistory();
    // The conditions as they are counted: 重号 only when there is a last draw to take it against.
    quorbel::HistoryConditionSet CountedSet() const;
    void ShowHistoryShares(const quorbel::HistoryConditionSet &set);
    void SettingsChanged();
    void StartCount();
    void ShowCounts(const Counts &counts, int generation);
    std::optional<quorbel::WheelRequest> CurrentRequest() const;

    quorbel::WheelRequest m_current;
    QVector<quorbel::TBet> m_listed;
    quorbel::DrawHistory m_history;    // the user's past draws, oldest first
    QString m_noHistory;               // why there are none to count, when so
    QTimer *m_settle = nullptr;        // counts start once typing pauses
    std::thread m_counter;
    bool m_counting = false;
    bool m_countAgain = false;         // the settle timer fired while counting
    int m_generation = 0;              // counts of older settings are not shown
};

// Runs the dialog; on OK takes its settings into `conditions`, keeps them for the next
// run and returns true.
bool ShowConditions(QWidget *parent, quorbel::StoredConditions &conditions, const quorbel::WheelRequest &current,
                    const QVector<quorbel::TBet> &listed);
