#include "platform/appidentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString executableBaseName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString executableDir() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
    return dir;
}

QString pathInFolder(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator())) return folder + name;
    return folder + QDir::separator() + name;
}

QString ownFilePath(const QString& suffix) {
    return ownFilePath(suffix,
                       [](const QString& folder) { return QFileInfo(folder).isWritable(); });
}

QString ownFilePath(const QString& suffix, const std::function<bool(const QString&)>& canWrite) {
    const QString name = executableBaseName() + suffix;
    const QString beside = executableDir();
    if (canWrite(beside)) return pathInFolder(beside, name);
    return pathInFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), name);
}
