/*
 * Draws line series into a 720 x 440 PNG. Save first scans every point for the axis ranges and
 * refuses to draw when nothing can be placed. It then draws decade grid lines on a log axis, the
 * frame, the title and axis labels, and an x tick for every distinct x. Each series is drawn as a
 * coloured line with labelled dots, and a legend appears only when there is more than one series.
 */
#include "LineChart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tavrel::bench {

namespace {
const QColor kColors[] = {QColor(40, 90, 200), QColor(200, 80, 40), QColor(40, 150, 70),
                          QColor(140, 60, 160), QColor(120, 120, 120)};

// One decimal below 10 and none from 10 up: 3.14 gives "3.1" and 42.6 gives "43".
QString Short(double value) {
    return QString::number(value, 'f', value < 10 ? 1 : 0);
}
}  // namespace

bool LineChart::Save(const QString& path) const {
    double maxX = 0, maxY = 0, minY = 0;
    bool bAny = false;
    for (const Series& s : series)
        for (const auto& [x, y] : s.points) {
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
            // minY is taken from the first point rather than from 0, so a log axis can start above
            // 1.
            minY = bAny ? std::min(minY, y) : y;
            bAny = true;
        }
    // Fails when there are no points, when no x or y is positive, or when a log axis would need
    // the log of a value that is 0 or negative.
    if (!bAny || maxX <= 0 || maxY <= 0 || (bLogY && minY <= 0)) return false;
    QImage image(720, 440, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(80, 40, 600, 330);
    // The x axis always starts at 0 and runs 5% past the largest x.
    const double spanX = maxX * 1.05;
    // On a logarithmic axis the decades around the values; on a linear one 0 to a little above.
    const double bottomY = bLogY ? std::floor(std::log10(minY)) : 0;
    const double topY = bLogY ? std::ceil(std::log10(maxY) + 0.3) : maxY * 1.15;
    const auto scaleY = [&](double y) { return bLogY ? std::log10(y) : y; };
    // Maps a data point into the plot rectangle, with y flipped so that larger values appear
    // higher.
    const auto at = [&](double x, double y) {
        return QPointF(plot.left() + plot.width() * x / spanX,
                       plot.bottom() - plot.height() * (scaleY(y) - bottomY) / (topY - bottomY));
    };
    p.setPen(QColor(220, 220, 220));
    if (bLogY) {
        for (double decade = bottomY; decade <= topY; ++decade) {
            const double y = std::pow(10.0, decade);
            p.drawLine(QPointF(plot.left(), at(0, y).y()), QPointF(plot.right(), at(0, y).y()));
            p.setPen(Qt::black);
            p.drawText(QRectF(plot.left() - 60, at(0, y).y() - 10, 54, 20),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'g', 6));
            p.setPen(QColor(220, 220, 220));
        }
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
    p.drawText(QRectF(0, 8, image.width(), 24), Qt::AlignCenter, title);
    p.drawText(QRectF(0, image.height() - 30, image.width(), 24), Qt::AlignCenter, xLabel);
    p.save();
    p.translate(22, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-200, -12, 400, 24), Qt::AlignCenter, yLabel);
    p.restore();
    std::vector<double> xs;
    for (const Series& s : series)
        for (const auto& point : s.points) xs.push_back(point.first);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (const double x : xs)
        p.drawText(QPointF(at(x, 1).x() - 14, plot.bottom() + 18), QString::number(x, 'g', 6));
    for (size_t i = 0; i < series.size(); ++i) {
        const Series& s = series[i];
        // The colours repeat after five series.
        const QColor color = kColors[i % std::size(kColors)];
        QPainterPath line;
        bool bFirst = true;
        for (const auto& [x, y] : s.points) {
            // The first point starts the path and each later one extends it, so a series with one
            // point draws only its dot.
            bFirst ? line.moveTo(at(x, y)) : line.lineTo(at(x, y));
            bFirst = false;
        }
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        p.setBrush(color);
        for (const auto& [x, y] : s.points) {
            p.drawEllipse(at(x, y), 3, 3);
            p.drawText(at(x, y) + QPointF(6, -6), Short(y));
        }
        if (series.size() > 1) {  // the legend
            const QPointF key(plot.left() + 12, plot.top() + 18 + 18 * static_cast<double>(i));
            p.drawLine(key, key + QPointF(20, 0));
            // The pen turns black for the legend text; the next series sets its own pen before
            // drawing.
            p.setPen(Qt::black);
            p.drawText(key + QPointF(26, 5), QString::fromStdString(s.label));
        }
    }
    p.end();
    return image.save(path, "PNG");
}

}  // namespace tavrel::bench
