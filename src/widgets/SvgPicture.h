#pragma once
// A button's or a window's picture from an SVG file, read when it is first drawn.

#include <QIcon>
#include <QString>

// The picture of the SVG file at `path`, drawn as Qt's own SVG icons draw it (the file's aspect
// kept, the other modes made by the style), but with the file read once, when the picture is first
// drawn, and each size kept once drawn: Qt's engine reads the file when the icon is made and again
// for every size, which is most of what the pictures cost at start.
[[nodiscard]] QIcon svgPicture(const QString &path);
