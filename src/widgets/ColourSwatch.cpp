/*
 * Paints one colour as a filled shape and describes it to assistive tools. The fill drives both
 * the painting and the accessible description, which holds the colour's code, so setFill changes
 * the two together. The shape is fixed at construction and picks the geometry and antialiasing
 * used when painting.
 */
#include "widgets/ColourSwatch.h"

#include "core/Colour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPen>

namespace {

// A swatch is a picture to a screen reader, which reads its name and then its colour code.
QAccessibleInterface *swatchAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColourSwatch") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

QString codeOf(const QColor &colour)
{
    return ColourText(colour.red(), colour.green(), colour.blue());
}

} // namespace

ColourSwatch::ColourSwatch(Shape shape, QWidget *parent) : QWidget(parent), m_shape(shape)
{
    // Each swatch passes the same function, and Qt registers a given factory once.
    QAccessible::installFactory(swatchAccessible);
    setAccessibleDescription(codeOf(m_fill));
}

void ColourSwatch::setFill(const QColor &colour)
{
    // An equal colour costs neither a repaint nor a description change.
    if (colour == m_fill)
        return;
    m_fill = colour;
    setAccessibleDescription(codeOf(colour));
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_shape == Shape::RoundedRectangle);
    painter.setPen(QPen(palette().color(QPalette::Window), 1));
    painter.setBrush(m_fill);

    // Half-pixel inset keeps the one-pixel outline inside the widget.
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_shape) {
    case Shape::Rectangle:
        painter.drawRect(area);
        break;
    case Shape::Square: {
        // The shorter side sets the square: a 40 by 20 widget has an area of 39 by 19, so the
        // square is 19 wide and centred.
        const qreal side = qMin(area.width(), area.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(area.center());
        painter.drawRect(square);
        break;
    }
    case Shape::RoundedRectangle: {
        const qreal radius = qMin(area.width(), area.height()) / 4;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    }
}
