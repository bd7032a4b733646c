/*
 * Paints the basic-number chart: setStats stores the stats with their hot and cold ends and asks
 * for a repaint, and paintEvent draws the axis, the bars through barRect, the number labels and
 * the legend. barRect and paintEvent use the same margins and slot width, so the rect a test reads
 * from barRect is the bar that gets painted.
 */
#include "wheel/history/NumberChart.h"

#include "platform/Fonts.h"
#include "wheel/Selection.h"

#include <QPainter>

#include <algorithm>

using namespace quorbel;

namespace {

constexpr int kLeft = 28;    // room for the axis' figures
constexpr int kTop = 18;     // the legend
constexpr int kBottom = 16;  // the numbers under the bars
constexpr int kBarWidth = 10;

} // namespace

const QColor NumberChart::HotColor(214, 39, 40);
const QColor NumberChart::ColdColor(31, 96, 196);
const QColor NumberChart::PlainColor(150, 150, 150);

NumberChart::NumberChart(QWidget *parent)
    : QWidget(parent)
{
    // The background is filled with the palette's Window colour, which is set to white below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void NumberChart::setStats(const NumberStats &stats)
{
    FStats = stats;
    FEnds = HotAndCold(stats);
    update();
}

QRect NumberChart::barRect(int number) const
{
    int highest = 0;
    for (const NumberStat &stat : FStats.numbers)
        highest = std::max(highest, stat.basicCount);
    const int count = FStats.numbers[std::size_t(number - 1)].basicCount;
    // No draws, or a number never drawn, gives an empty rect, which paintEvent skips; `number`
    // must be 1 to 40 because the stats index it as number - 1.
    if (highest == 0 || count == 0)
        return {};
    // The plot width is split into 40 equal slots, truncated: a width of 832 gives (832 - 28 - 4)
    // / 40 = 20, so number 1's bar starts at 28 + (20 - 10) / 2 = 33.
    const int slot = (width() - kLeft - 4) / 40;
    const int plotHeight = height() - kTop - kBottom;
    // A bar is at least 1 pixel high: a plot height of 100 with count 3 and highest 12 gives 25,
    // so the bar's top is at 18 + 100 - 25 = 93.
    const int barHeight = std::max(1, plotHeight * count / highest);
    const int x = kLeft + (number - 1) * slot + (slot - kBarWidth) / 2;
    return QRect(x, kTop + plotHeight - barHeight, kBarWidth, barHeight);
}

void NumberChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int plotHeight = height() - kTop - kBottom;
    painter.setPen(Qt::black);
    if (FStats.draws == 0) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("还没有开奖记录，请先导入"));
        return;
    }
    int highest = 0;
    for (const NumberStat &stat : FStats.numbers)
        highest = std::max(highest, stat.basicCount);

    // The axis with its top and bottom figures.
    painter.setPen(QColor(96, 96, 96));
    painter.drawLine(kLeft - 2, kTop, kLeft - 2, kTop + plotHeight);
    painter.drawLine(kLeft - 2, kTop + plotHeight, width() - 2, kTop + plotHeight);
    painter.drawText(QRect(0, kTop - 6, kLeft - 5, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(highest));
    painter.drawText(QRect(0, kTop + plotHeight - 6, kLeft - 5, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));

    const int slot = (width() - kLeft - 4) / 40;
    // Two digits at 9 points fill a bar's slot; a smaller face leaves room between them.
    painter.setFont(SongFontPixels(10));
    for (int n = 1; n <= 40; ++n) {
        // Hot is tested first, so a number at both ends, as when all counts are equal, is painted
        // red.
        const QColor color = FEnds.hot.contains(n) ? HotColor : FEnds.cold.contains(n) ? ColdColor : PlainColor;
        const QRect bar = barRect(n);
        if (!bar.isEmpty())
            painter.fillRect(bar, color);
        // Labels of plain numbers are drawn in black rather than in the grey of their bars.
        painter.setPen(color == PlainColor ? QColor(Qt::black) : color);
        painter.drawText(QRect(kLeft + (n - 1) * slot - 2, kTop + plotHeight + 2, slot + 4, kBottom - 2),
                         Qt::AlignHCenter | Qt::AlignTop, FormatNumber(n));
    }

    // The legend, top right.
    painter.setFont(font());
    const QString hot = QStringLiteral("热：最多的 5 个");
    const QString cold = QStringLiteral("冷：最少的 5 个（含并列）");
    const QFontMetrics metrics(font());
    // The legend is laid out from the right: the cold text ends 8 px from the edge, each 10 px
    // swatch has its text 14 px after its left edge, and 12 px separate the hot text from the cold
    // swatch.
    int x = width() - 8 - metrics.horizontalAdvance(cold) - 14 - 12 - metrics.horizontalAdvance(hot) - 14;
    painter.fillRect(QRect(x, 3, 10, 10), HotColor);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x + 14, 12), hot);
    x += 14 + metrics.horizontalAdvance(hot) + 12;
    painter.fillRect(QRect(x, 3, 10, 10), ColdColor);
    painter.drawText(QPoint(x + 14, 12), cold);
    painter.drawText(QPoint(kLeft + 2, 12), QStringLiteral("基本号开出次数（共 %1 期）").arg(FStats.draws));
}
