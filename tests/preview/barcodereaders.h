#pragma once
// The barcode readers the tests read tickets with, as a fare box would: zbarimg for the linear
// symbols and QR codes, dmtxread for Data Matrix, and pdftoppm to rasterise a PDF first. They
// are Debian packages that scripts/install-deps.sh installs (zbar-tools, dmtx-utils,
// poppler-utils); a missing one fails the test that needs it.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct ToolOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolOutput runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolOutput run;
    if (!process.waitForStarted(30000)) {
        run.err = program + QStringLiteral(" did not start (scripts/install-deps.sh installs it)");
        return run;
    }
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline QStringList nonEmptyLines(const QString& text) {
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

// What zbarimg reads in a picture, one symbol a line.
inline QStringList zbarRead(const QString& picture) {
    return nonEmptyLines(runTool(QStringLiteral("zbarimg"), {"-q", "--raw", picture}).out);
}

// What dmtxread reads in a picture, one Data Matrix a line.
inline QStringList dmtxRead(const QString& picture) {
    return nonEmptyLines(runTool(QStringLiteral("dmtxread"), {"-n", picture}).out);
}

// A PDF's first page as a PNG at `dpi`; the PNG's path, empty when pdftoppm failed.
inline QString rasterise(const QString& pdf, int dpi, const QString& stem) {
    const ToolOutput run = runTool(QStringLiteral("pdftoppm"),
                                   {"-r", QString::number(dpi), "-png", "-singlefile", pdf, stem});
    if (run.exitCode != 0) {
        ADD_FAILURE() << "pdftoppm: " << run.err.toStdString();
        return {};
    }
    return stem + QStringLiteral(".png");
}
