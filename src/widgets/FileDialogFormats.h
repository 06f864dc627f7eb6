#pragma once
// The file dialog's size and date columns in the program's locale: Qt writes them in the
// session's locale, which is English where the session names none.

#include <QStyledItemDelegate>

class QFileDialog;
class QModelIndex;

// What the size (column 1) or date (column 3) cell of a file system model shows in the default
// locale; other cells, folders' sizes and other models keep `shown`.
[[nodiscard]] QString fileColumnText(const QModelIndex &index, const QString &shown);

// Draws the size and date cells with fileColumnText.
class FileColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Gives `dialog`'s detail view the delegate for its size and date columns.
void useLocaleFileColumns(QFileDialog &dialog);
