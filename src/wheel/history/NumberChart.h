#pragma once

#include "wheel/history/NumberStats.h"

#include <QWidget>

// A bar for each of the 40 numbers: how often it was drawn as a basic number, with the
// hot end in red and the cold end in blue, the number under each bar and a legend.
// Painted with QPainter; without draws it says so.
class NumberChart : public QWidget
{
    Q_OBJECT
public:
    explicit NumberChart(QWidget *parent = nullptr);

    void setStats(const quorbel::NumberStats &stats);

    static const QColor HotColor;
    static const QColor ColdColor;
    static const QColor PlainColor;

    // The bar of `number` as painted, for tests: empty when it has no height.
    QRect barRect(int number) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quorbel::NumberStats FStats;
    quorbel::HotColdEnds FEnds;
};
