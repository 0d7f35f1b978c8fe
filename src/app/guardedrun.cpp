/*
 * Turns an exception that escapes the work into a message and exit code 1.
 */
#include "app/guardedrun.h"

#include "platform/dialogs.h"

#include <QString>

#include <cstdio>
#include <exception>
#include <new>

namespace {

int stopped(const QString& text) {
    // The box's line breaks become spaces, so standard error gets one line.
    std::fputs((QStringLiteral("FB24: ") +
                QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u'\n')
                   .toLocal8Bit()
                   .constData(),
               stderr);
    MsgBox(nullptr, text, MsgButtons::OK, MsgIcon::Critical);
    return 1;
}

}  // namespace

int guardedRun(const std::function<int()>& work) {
    // bad_alloc derives from std::exception, so its handler has to stand first to be reached.
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return stopped(QStringLiteral("メモリが足りなくなったため、トゥルミナを終了します。"));
    } catch (const std::exception& e) {
        return stopped(QStringLiteral("思わぬ障害のため、トゥルミナを終了します。\r\n（%1）")
                           .arg(QString::fromLocal8Bit(e.what())));
    }
}
