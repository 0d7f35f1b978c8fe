#pragma once
// A fare data file of `rows` stops written into a folder as a route's file (stem + ".hy3"):
// stop r is named 停r, has ticket number r, and charges 100 + 10 × (r − k) from ticket k < r,
// so each step along the route shows fares that differ from the last.
#include "fare/faredatafile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

inline void writeRouteFile(const QString& folder, const QString& stem, int rows) {
    std::vector<FareRow> route;
    for (int r = 1; r <= rows; ++r) {
        FareRow row;
        row.StopName = QStringLiteral("停%1").arg(r);
        row.TicketNo = int16_t(r);
        for (int k = 1; k < r; ++k) row.Data[size_t(k - 1)] = int16_t(100 + 10 * (r - k));
        route.push_back(row);
    }
    QFile f(QDir(folder).filePath(stem + QStringLiteral(".hy3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeFareData(route));
}
