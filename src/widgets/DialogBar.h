#pragma once
// A horizontal bar for a dialog's values: in the Tab order, moved by the keyboard the way a
// horizontal bar reads, and drawn with a focus frame while it has the focus.

#include <QScrollBar>

class DialogBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit DialogBar(QWidget *parent = nullptr);

protected:
    // Left, Up and Page Up step down; Right, Down and Page Down step up. QScrollBar inverts its
    // controls for scrolling, which turns Left and Right the wrong way round on a horizontal bar.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
