#pragma once
// A thin etched line between groups of toolbar buttons; a screen reader sees a separator, not a
// nameless button.

#include <QWidget>

class ToolSeparator : public QWidget
{
    Q_OBJECT

public:
    explicit ToolSeparator(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
