/*
 * Replaces the text of the size and date cells in Qt's own file dialog as they are drawn, leaving
 * the model's data untouched. The delegate asks fileColumnText for each cell, which hands back the
 * text already there when it has nothing to change.
 */
#include "widgets/FileDialogFormats.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTreeView>

namespace {

// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QString fileColumnText(const QModelIndex &index, const QString &shown)
{
    const auto *model = qobject_cast<const QFileSystemModel *>(index.model());
    if (!model)
        return shown;
    switch (index.column()) {
    case kSizeColumn:
        return model->isDir(index) ? shown : QLocale().formattedDataSize(model->size(index));
    case kDateColumn:
        return QLocale().toString(model->lastModified(index), QLocale::ShortFormat);
    default:
        return shown;
    }
}

void FileColumnDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills in the model's text; run later, it would overwrite the replacement.
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = fileColumnText(index, option->text);
}

void useLocaleFileColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    // A view does not own its delegates, so the parent given here deletes it.
    auto *delegate = new FileColumnDelegate(view);
    view->setItemDelegateForColumn(kSizeColumn, delegate);
    view->setItemDelegateForColumn(kDateColumn, delegate);
}
