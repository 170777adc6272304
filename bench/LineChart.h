#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace tavrel::bench {

// A chart of lines through points, with the value written beside each point, saved as PNG.
struct LineChart {
    struct Series {
        std::string label;
        std::map<double, double> points;  // x to y
    };
    QString title;
    QString xLabel;
    QString yLabel;
    std::vector<Series> series;
    // A logarithmic value axis, for values that span orders of magnitude.
    bool bLogY = false;

    // False when there is nothing to draw or the file cannot be written.
    bool Save(const QString& path) const;
};

}  // namespace tavrel::bench
