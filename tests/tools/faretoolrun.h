#pragma once
// fare-tool run in the test's own process, with its two streams caught.
#include "faretool/faretoolcommands.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

struct FareToolResult {
    int exit;
    QByteArray out;
    QString err;
};

inline FareToolResult runFareTool(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    faretool::Streams io{out, err};
    const int exit = faretool::run(arguments, io);
    return {exit, out.data(), QString::fromUtf8(err.data())};
}
