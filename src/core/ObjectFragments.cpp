/*
 * Builds the image and rule tags as lists of pieces that give the whole tag when joined in order
 * with nothing between them. Each optional attribute brings its own leading blank, so it can be
 * left out without disturbing its neighbours.
 */
#include "core/ObjectFragments.h"

namespace {

QString alignmentValue(FigureAlignment alignment)
{
    switch (alignment) {
    case FigureAlignment::Left:
        return QStringLiteral("Left");
    case FigureAlignment::Right:
        return QStringLiteral("Right");
    case FigureAlignment::Middle:
        return QStringLiteral("Middle");
    case FigureAlignment::Bottom:
        return QStringLiteral("Bottom");
    case FigureAlignment::TextTop:
        return QStringLiteral("TextTop");
    case FigureAlignment::Top:
        return QStringLiteral("Top");
    }
    // A value that matches no case gives an empty string, and the attribute is then written as
    // ALIGN="".
    return {};
}

} // namespace

QStringList figurePieces(const FigureFields &fields)
{
    QStringList pieces;
    pieces << QStringLiteral("<img src=\"") + fields.address + QLatin1Char('"');
    // The ALT attribute keeps a trailing blank, so whatever follows it stands two blanks away.
    if (!fields.altText.isEmpty())
        pieces << QStringLiteral(" ALT=\"") + fields.altText + QStringLiteral("\" ");
    // Alignment adds two pieces, the opening and the value with its closing quote, so the number
    // of pieces is not the number of attributes.
    if (fields.alignmentOn)
        pieces << QStringLiteral(" ALIGN=\"") << alignmentValue(fields.alignment) + QLatin1Char('"');
    // Height and width come together or not at all, as the strings they are given in.
    if (fields.dimensionsOn)
        pieces << QStringLiteral(" Height=\"") + fields.height + QStringLiteral("\" Width=\"") + fields.width
                      + QLatin1Char('"');
    if (fields.border != 0)
        pieces << QStringLiteral(" Border=\"") + QString::number(fields.border) + QLatin1Char('"');
    pieces << QStringLiteral(">");
    return pieces;
}

QStringList rulePieces(const RuleFields &fields)
{
    QStringList pieces;
    pieces << fields.selectedText + QStringLiteral("<hr");
    // Any other alignment writes no attribute.
    if (fields.alignment == RuleAlignment::Left)
        pieces << QStringLiteral(" align=\"left\"");
    else if (fields.alignment == RuleAlignment::Right)
        pieces << QStringLiteral(" align=\"right\"");
    // A width of 50 gives width="50%", while 100 writes nothing.
    if (fields.width != 100)
        pieces << QStringLiteral(" width=\"") + QString::number(fields.width) + QStringLiteral("%\"");
    if (fields.thickness != 1)
        pieces << QStringLiteral(" size=\"") + QString::number(fields.thickness) + QLatin1Char('"');
    pieces << QStringLiteral(">");
    return pieces;
}
