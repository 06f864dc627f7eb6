#pragma once
// The markup of a table from the Inserir tabela window's fields: each row on a line of its own with
// its cells, each level one unit deeper than the line it is put in.

#include <QString>
#include <QStringView>

struct TableFields
{
    int rows = 2;
    int columns = 2;
    bool header = true; // the first row is of <th> cells, in a <thead>
};

struct TableFragment
{
    QString text;        // CR LF breaks, no break after </table>
    qsizetype caret = 0; // in the first cell
};

// `indent` is the leading blank of the line the table goes into, before the caret; `unit` is the
// page's indentation step. A table whose one row is its header has no <tbody>.
[[nodiscard]] TableFragment tableFragment(const TableFields &fields, QStringView indent, QStringView unit);
