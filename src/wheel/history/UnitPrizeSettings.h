#pragma once

#include "wheel/history/PrizeSettings.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The prize settings dialog ("奖金设置"): the amount of each tier in 元; 一等奖 to
// 三等奖 may be left empty (unknown), the others are needed. 确定 keeps them in the
// settings store for the next runs. A fixed 300 x 262 dialog; a problem is shown in it.
class TFrmPrizeSettings : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPrizeSettings(const quorbel::PrizeSettings &settings, QWidget *parent = nullptr);

    static constexpr int ClientWidth = 300;
    static constexpr int ClientHeight = 262;

    std::array<QLabel *, quorbel::kPrizeTierCount> LabelTier{};
    std::array<QLineEdit *, quorbel::kPrizeTierCount> EditPrize{}; // EditPrize1 .. EditPrize7
    QLabel *LabelNote = nullptr;
    QLabel *LabelMessage = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

    // The amounts as accepted.
    const quorbel::PrizeSettings &settings() const { return FSettings; }

public Q_SLOTS:
    void BtnOKClick();

private:
    void FormCreate();

    quorbel::PrizeSettings FSettings;
};

// Runs the dialog over the stored amounts and stores what it accepts. Returns true
// when the player accepted.
bool ShowPrizeSettings(QWidget *parent);
