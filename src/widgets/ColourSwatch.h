#pragma once
// A filled shape that shows one colour, outlined in the window background colour.

#include <QColor>
#include <QWidget>

class ColourSwatch : public QWidget
{
    Q_OBJECT

public:
    enum class Shape { Rectangle, Square, RoundedRectangle };

    ColourSwatch(Shape shape, QWidget *parent);

    [[nodiscard]] QColor fill() const { return m_fill; }
    void setFill(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Shape m_shape;
    QColor m_fill = Qt::white;
};
