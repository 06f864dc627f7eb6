#pragma once
// Where a window goes so that it leaves a rectangle of the screen in view, as a find bar moves off
// the match it has just selected. All rectangles in one coordinate system (global, in practice).

#include <QPoint>
#include <QRect>

// The top-left corner for a window whose frame is `frame`, so that it no longer covers `keep`,
// within `available` (the screen's available geometry). A window that covers nothing stays where
// it is; one that does goes just above or just below `keep`, whichever is the shorter move of those
// that fit on the screen, or the side with more room when neither fits.
QPoint placedClearOf(const QRect &frame, const QRect &keep, const QRect &available);
