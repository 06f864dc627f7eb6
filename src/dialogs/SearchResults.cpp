#include "dialogs/SearchResults.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString SearchResultsModel::prefixOf(const Row &row) const
{
    const SearchedFile &file = m_files[row.file];
    return QStringLiteral("%1:%2: ").arg(file.relativePath).arg(file.found[row.line].line);
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    const FoundLine &line = m_files[row.file].found[row.line];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return prefixOf(row) + line.lineText;
    case MarkStartRole:
        return qlonglong(prefixOf(row).size() + line.markStart);
    case MarkLengthRole:
        return qlonglong(line.markLength);
    default:
        return {};
    }
}

void SearchResultsModel::append(std::vector<SearchedFile> files)
{
    size_t rows = 0;
    for (const SearchedFile &file : files)
        rows += file.found.size();
    if (rows == 0)
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows - 1));
    for (SearchedFile &file : files) {
        for (size_t line = 0; line < file.found.size(); ++line)
            m_rows.push_back({m_files.size(), line});
        m_files.push_back(std::move(file));
    }
    endInsertRows();
}

void SearchResultsModel::clear()
{
    beginResetModel();
    m_files.clear();
    m_rows.clear();
    endResetModel();
}

void SearchResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextLayout layout(text, item.font);
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(QColor(255, 230, 128));
    marked.setForeground(Qt::black);
    layout.setFormats({{int(index.data(SearchResultsModel::MarkStartRole).toLongLong()),
                        int(index.data(SearchResultsModel::MarkLengthRole).toLongLong()), marked}});
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(noWrap);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    painter->save();
    painter->setClipRect(area);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const qreal top = area.top() + (area.height() - line.height()) / 2;
    layout.draw(painter, QPointF(area.left() + 2, top));
    painter->restore();
}
