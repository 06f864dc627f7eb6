#pragma once
// Looks at a picture of the editing area for the colours of the HTML roles: which of them show,
// and whether anything but the text colour (and its blends with the background) shows at all.

#include "mainwindow/HtmlColouring.h"
#include "mainwindow/Memo.h"

#include <QImage>
#include <QSet>
#include <QWidget>

namespace ColourPicture {

inline QImage pictureOf(TMemo *memo)
{
    return memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far `pixel` lies from the blends of `base` and `ink` (any smoothing of that ink on that
// background), and how much ink it holds (0 to 1).
inline std::pair<int, double> offBlend(QRgb pixel, const QColor &base, const QColor &ink)
{
    const double span[3] = {double(ink.red() - base.red()), double(ink.green() - base.green()),
                            double(ink.blue() - base.blue())};
    const double d[3] = {double(qRed(pixel) - base.red()), double(qGreen(pixel) - base.green()),
                         double(qBlue(pixel) - base.blue())};
    const double length = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    const double t = length > 0 ? qBound(0.0, (d[0] * span[0] + d[1] * span[1] + d[2] * span[2]) / length, 1.0) : 0;
    int off = 0;
    for (int c = 0; c < 3; ++c)
        off = qMax(off, int(qAbs(d[c] - t * span[c])));
    return {off, t};
}

// The roles whose colour shows in the picture: pixels of mostly that ink that no blend of the
// text colour explains.
inline QSet<HtmlRole> rolesShown(const QImage &picture, const QColor &base, const QColor &text)
{
    const HtmlRole roles[] = {HtmlRole::Tag, HtmlRole::AttributeName, HtmlRole::AttributeValue, HtmlRole::Entity,
                              HtmlRole::Comment, HtmlRole::Doctype, HtmlRole::Script, HtmlRole::Style,
                              HtmlRole::ServerCode};
    QSet<HtmlRole> shown;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (offBlend(pixel, base, text).first <= 24)
                continue;
            for (const HtmlRole role : roles) {
                const auto [off, ink] = offBlend(pixel, base, HtmlColouring::colourOf(role, base, text));
                if (off <= 10 && ink >= 0.6)
                    shown.insert(role);
            }
        }
    }
    return shown;
}

// Pixels that are no blend of the background and the text colour.
inline int pixelsOfOtherColours(const QImage &picture, const QColor &base, const QColor &text)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (offBlend(picture.pixel(x, y), base, text).first > 24)
                ++count;
        }
    }
    return count;
}

} // namespace ColourPicture
