/*
 * Builds the table as a list of lines, joins them and finds the caret's place by searching the
 * finished text.
 */
#include "core/TableFragment.h"

#include <QStringList>

TableFragment tableFragment(const TableFields &fields, QStringView indent, QStringView unit)
{
    // Zero or less counts as one, so there is a cell for the caret.
    const int columns = qMax(1, fields.columns);
    const int rows = qMax(1, fields.rows);
    const auto at = [&](int depth) { return indent.toString() + unit.toString().repeated(depth); };
    const auto row = [&](const QString &cell) {
        return at(2) + QStringLiteral("<tr>") + (QLatin1Char('<') + cell + QStringLiteral("></") + cell + QLatin1Char('>')).repeated(columns)
               + QStringLiteral("</tr>");
    };

    // The first line goes where the caret is, after the indentation already there.
    QStringList lines{QStringLiteral("<table>")};
    int bodyRows = rows;
    if (fields.header) {
        lines << at(1) + QStringLiteral("<thead>") << row(QStringLiteral("th")) << at(1) + QStringLiteral("</thead>");
        // The header is one of the rows asked for: 2 rows give one of each kind, 1 row leaves no
        // body.
        --bodyRows;
    }
    if (bodyRows > 0) {
        lines << at(1) + QStringLiteral("<tbody>");
        for (int i = 0; i < bodyRows; ++i)
            lines << row(QStringLiteral("td"));
        lines << at(1) + QStringLiteral("</tbody>");
    }
    lines << indent.toString() + QStringLiteral("</table>");

    TableFragment fragment;
    fragment.text = lines.join(QStringLiteral("\r\n"));
    const QString firstCell = fields.header ? QStringLiteral("<th>") : QStringLiteral("<td>");
    // "<th>" does not match "<thead>". With no indent and a two-space unit, the first "<th>" is at
    // 28 and the caret at 32.
    fragment.caret = fragment.text.indexOf(firstCell) + firstCell.size();
    return fragment;
}
