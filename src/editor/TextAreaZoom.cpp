// The editing area's zoom: its base font drawn larger or smaller, by keys, the wheel or a call.

#include "editor/TextArea.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace editor {

namespace {

// The zoom's steps, as browsers and editors offer them.
constexpr int kSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

enum class ZoomKey { None, In, Out, Reset };

ZoomKey zoomKeyOf(const QKeyEvent *event)
{
    // Shift is needed for + on most keyboards, and the keypad's keys count the same.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::ControlModifier)
        return ZoomKey::None;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ZoomKey::In;
    case Qt::Key_Minus:
        return ZoomKey::Out;
    case Qt::Key_0:
        return ZoomKey::Reset;
    default:
        return ZoomKey::None;
    }
}

QFont scaled(QFont font, int percent)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * percent / 100.0))));
    else
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    return font;
}

} // namespace

void TextArea::setBaseFont(const QFont &font)
{
    m_baseFont = font;
    setFont(scaled(m_baseFont, m_zoom));
}

void TextArea::setZoom(int percent)
{
    percent = std::clamp(percent, kLeastZoom, kMostZoom);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    setFont(scaled(m_baseFont, m_zoom));
    emit zoomChanged(m_zoom);
}

void TextArea::zoomIn()
{
    const int *next = std::upper_bound(std::begin(kSteps), std::end(kSteps), m_zoom);
    if (next != std::end(kSteps))
        setZoom(*next);
}

void TextArea::zoomOut()
{
    const int *next = std::lower_bound(std::begin(kSteps), std::end(kSteps), m_zoom);
    if (next != std::begin(kSteps))
        setZoom(*std::prev(next));
}

bool TextArea::isZoomKey(const QKeyEvent *event)
{
    return zoomKeyOf(event) != ZoomKey::None;
}

bool TextArea::handleZoomKey(const QKeyEvent *event)
{
    switch (zoomKeyOf(event)) {
    case ZoomKey::None:
        return false;
    case ZoomKey::In:
        zoomIn();
        break;
    case ZoomKey::Out:
        zoomOut();
        break;
    case ZoomKey::Reset:
        setZoom(100);
        break;
    }
    return true;
}

bool TextArea::handleZoomWheel(const QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelZoom = 0;
        return false;
    }
    // A step a notch of 120; a touchpad's small turns add up to one.
    m_wheelZoom += event->angleDelta().y();
    for (; m_wheelZoom >= 120; m_wheelZoom -= 120)
        zoomIn();
    for (; m_wheelZoom <= -120; m_wheelZoom += 120)
        zoomOut();
    return true;
}

} // namespace editor
