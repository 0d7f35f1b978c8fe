// Writes a fare data file for the end-to-end tests from a line per stop:
//   stop name|ticket number|fare of cell 1,fare of cell 2,...
// make-fare-file OUT.hy3 < stops.txt
#include "fare/faredatafile.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fare-file OUT.hy3 < stops\n");
        return 2;
    }
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    std::vector<FareRow> rows;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty()) continue;
        const QStringList parts = line.split(u'|');
        FareRow row;
        row.StopName = parts.value(0);
        row.TicketNo = int16_t(parts.value(1).toInt());
        const QStringList fares = parts.value(2).split(u',', Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < fares.size() && k < FareRow::kDataColumns; ++k)
            row.Data[size_t(k)] = int16_t(fares[k].toInt());
        rows.push_back(row);
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeFareData(rows)) < 0) {
        std::fprintf(stderr, "make-fare-file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
