#pragma once
// Small ticket plug-ins for the tests, written into a temporary folder by the tests themselves.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A plug-in of the given members around a 100 × 50 preview that prints the ticket number, so
// that a case changes exactly the one thing it is about.
inline QByteArray pluginJson(
    const char* members = "",
    const char* layout = R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}"}])",
    const char* preview = R"({"width":100,"height":50})") {
    QByteArray json = R"({"format":"fb24-ticket-plugin","version":1,"preview":)";
    json += preview;
    json += R"(,"layout":)";
    json += layout;
    if (*members) json += QByteArray(",") + members;
    return json + "}";
}

inline QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}
