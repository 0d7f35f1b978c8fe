/*
 * Replaces the text of a cell with its file's modification time, formatted by the default QLocale.
 * The column is not checked, so the delegate belongs on the date column alone.
 */
#include "platform/localedatedelegate.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

QString LocaleDateDelegate::text(const QModelIndex& index) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    const QDateTime modified = files ? files->lastModified(index) : QDateTime();
    if (!modified.isValid()) return index.data().toString();
    return QLocale().toString(modified, QLocale::ShortFormat);
}

void LocaleDateDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Must follow the base call, which fills in the model's own text.
    option->text = text(index);
}
