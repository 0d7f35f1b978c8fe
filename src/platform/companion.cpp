#include "platform/companion.h"

#include <QStringList>

int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero) {
    return Dialogs::current().digitFormat(owner, keta, zeroMode, shift, fillZero);
}

int32_t Call_dlg110(QWidget* owner, int32_t kind, const QString& text) {
    Dialogs::current().textBox(owner, kind, text);
    return 1;
}

int32_t Call_dlg111(QWidget* owner, DateRecord& date) {
    return Dialogs::current().chooseDate(owner, date);
}

int32_t Zr3ChooseColor(QWidget* owner, int32_t& color, CustomColorTable& customColors) {
    return Dialogs::current().chooseColor(owner, color, customColors);
}

QString qtFilterFromNulList(const QString& filter) {
    QStringList parts = filter.split(QChar(u'\0'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        if (description.isEmpty()) break;  // the double NUL that ends the list
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        entries << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

QString Zr3FileDlg(QWidget* owner, int32_t, const QString& filter, const QString&,
                   const QString& title) {
    return Dialogs::current().openFile(owner, qtFilterFromNulList(filter), title);
}

QString Zr3FolderDlg(QWidget* owner, const QString& title) {
    return Dialogs::current().chooseFolder(owner, title);
}
