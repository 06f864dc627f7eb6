#include "widgets/ClearPlacement.h"

#include <QtGlobal>
#include <cstdlib>

namespace {

// Room left between the window and what it keeps in view.
constexpr int kGap = 8;

} // namespace

QPoint placedClearOf(const QRect &frame, const QRect &keep, const QRect &available)
{
    if (!frame.intersects(keep))
        return frame.topLeft();
    const int aboveTop = keep.top() - kGap - frame.height();
    const int belowTop = keep.bottom() + 1 + kGap;
    const bool fitsAbove = aboveTop >= available.top();
    const bool fitsBelow = belowTop + frame.height() - 1 <= available.bottom();
    int top = 0;
    if (fitsAbove && fitsBelow)
        top = std::abs(aboveTop - frame.top()) <= std::abs(belowTop - frame.top()) ? aboveTop : belowTop;
    else if (fitsAbove)
        top = aboveTop;
    else if (fitsBelow)
        top = belowTop;
    else // covers part of it whatever it does: on the roomier side, whole on the screen
        top = keep.top() - available.top() >= available.bottom() - keep.bottom() ? available.top()
                                                                                 : available.bottom() - frame.height() + 1;
    // Sideways it stays, only kept on the screen.
    const int left = qBound(available.left(), frame.left(), qMax(available.left(), available.right() - frame.width() + 1));
    return {left, top};
}
