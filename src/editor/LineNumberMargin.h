#pragma once
// The editing area's margin of line numbers: each line's number at its first row on screen, the
// caret's line in bold; a click selects a line, a drag the lines it passes over.

#include <QWidget>

namespace editor {

class TextArea;

class LineNumberMargin : public QWidget
{
    Q_OBJECT

public:
    explicit LineNumberMargin(TextArea &area);

    // The width that holds `digits` digits in bold, with room on both sides.
    [[nodiscard]] int widthFor(int digits) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    [[nodiscard]] qsizetype lineAt(int y) const;
    void selectLines(qsizetype from, qsizetype to);

    TextArea &m_area;
    qsizetype m_pressedLine = -1; // while the button is held
};

} // namespace editor
