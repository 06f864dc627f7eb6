#pragma once
// The rows of a find in files: one per match, the file's path relative to the folder, the line
// number and the line's text with the match marked; rows are added while the search runs.

#include "document/FileSearch.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Beside the display text ("pasta/pagina.html:12: texto"), where the match lies in it.
    enum Role { MarkStartRole = Qt::UserRole, MarkLengthRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    void append(std::vector<SearchedFile> files);
    void clear();

    [[nodiscard]] const SearchedFile &fileOf(int row) const { return m_files[m_rows[size_t(row)].file]; }
    [[nodiscard]] const FoundLine &lineOf(int row) const
    {
        const Row &at = m_rows[size_t(row)];
        return m_files[at.file].found[at.line];
    }
    [[nodiscard]] const std::vector<SearchedFile> &files() const { return m_files; }
    [[nodiscard]] qsizetype matchCount() const { return qsizetype(m_rows.size()); }

private:
    struct Row
    {
        size_t file;
        size_t line;
    };
    [[nodiscard]] QString prefixOf(const Row &row) const;

    std::vector<SearchedFile> m_files;
    std::vector<Row> m_rows;
};

// Draws a row with its match in bold on a marked background.
class SearchResultDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
