/*
 * Passes the board's dialog calls on to whichever Dialogs object is current, and turns their file
 * filters and start names into the forms used there. Results come back through the return value or
 * the reference arguments.
 */
#include "platform/companion.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero) {
    return Dialogs::current().digitFormat(owner, keta, zeroMode, shift, fillZero);
}

// The text box gives no answer, so the result is always 1.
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

// Splitting "Pictures\0*.bmp;*.gif\0\0" gives "Pictures", "*.bmp;*.gif" and two empty texts. The
// first pair becomes an entry, and the second has an empty description, which ends the loop.
QString qtFilterFromNulList(const QString& filter) {
    QStringList parts = filter.split(QChar(u'\0'));
    QStringList entries;
    // Testing i + 1 drops a description left without a pattern instead of reading past the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        if (description.isEmpty()) break;  // the double NUL that ends the list
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // A description that already ends with its patterns in brackets, as
        // "ビットマップ(*.bmp)" does, shows them once: Qt takes the last bracketed group.
        const qsizetype open = description.lastIndexOf(u'(');
        if (description.endsWith(u')') && open >= 0) {
            QStringList shown =
                description.mid(open + 1, description.size() - open - 2)
                    .split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
            // The lists must match in content and order. If they differ, as with "Text(old)" and
            // *.txt, the brackets are part of the name and the patterns are added after it.
            if (shown == patterns) {
                entries << description.left(open + 1) + patterns.join(u' ') + u')';
                continue;
            }
        }
        entries << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

QString Zr3FileDlg(QWidget* owner, int32_t, const QString& filter, const QString& initialName,
                   const QString& title) {
    // An existing file gives its full path, and a missing file in an existing folder gives that
    // folder. Otherwise this stays empty, which leaves the starting place to the chooser.
    QString startIn;
    if (!initialName.isEmpty()) {
        const QFileInfo named(initialName);
        if (named.isFile())
            startIn = named.absoluteFilePath();
        else if (named.absoluteDir().exists())
            startIn = named.absolutePath();
    }
    return Dialogs::current().openFile(owner, qtFilterFromNulList(filter), title, startIn);
}

QString Zr3FolderDlg(QWidget* owner, const QString& title) {
    return Dialogs::current().chooseFolder(owner, title);
}
