#pragma once
// The date column of Qt's file list, written as the program's locale writes a date and time
// (2026/12/20 18:22). Qt's file list writes it in the system's locale, which under a C or
// English locale reads "20 Dec 2026" among the Japanese texts of the chooser.
#include <QStyledItemDelegate>

class LocaleDateDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text shown for a date cell of a QFileSystemModel; the model's own text for a cell
    // of another model or without a date.
    QString text(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
