#pragma once
// The image tag and the horizontal rule tag, built as the pieces the dialogs write one after another.

#include <QString>
#include <QStringList>

// The alignments of an image, in the order of the figure dialog's radio buttons.
enum class FigureAlignment { Left, Right, Middle, Bottom, TextTop, Top };

struct FigureFields
{
    QString address;
    QString altText;
    bool alignmentOn = false;
    FigureAlignment alignment = FigureAlignment::Left;
    bool dimensionsOn = false;
    QString height;
    QString width;
    int border = 0;
};

// `<img src="...">` with the attributes the fields switch on; joined, the pieces are the whole tag.
[[nodiscard]] QStringList figurePieces(const FigureFields &fields);

enum class RuleAlignment { Left, Centre, Right };

struct RuleFields
{
    QString selectedText; // kept in front of the rule
    RuleAlignment alignment = RuleAlignment::Centre;
    int width = 100;      // percent
    int thickness = 1;
};

// The selected text followed by `<hr ...>`; attributes at their defaults are left out.
[[nodiscard]] QStringList rulePieces(const RuleFields &fields);
