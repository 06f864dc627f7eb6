#pragma once
// The rule every dialog follows: created once, opened without waiting and brought to the front,
// hidden (never destroyed) by its buttons and its close box, fields kept between showings.

#include <QDialog>
#include <QPoint>
#include <QSize>

class QAbstractButton;

class OrvelDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Frame {
        Fixed,    // fixed dialog frame: no resizing, no minimise or maximise box
        Sizeable, // ordinary frame with minimise and maximise boxes; the size given is the outer one
    };

    // `position` is the designed screen position of the first showing; a null one centres the dialog.
    OrvelDialog(QWidget *parent, const QString &name, const QString &caption, QSize size,
                QPoint position, Frame frame = Frame::Fixed);

    // Opens the dialog modelessly, or brings it to the front when it is already visible.
    void showModeless();
    // The button that Esc presses, for a dialog that has a cancel button.
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

protected:
    // Esc presses the cancel button, and does nothing in a dialog without one.
    void keyPressEvent(QKeyEvent *event) override;
    // The editing area gets the keyboard back when the dialog the user was in closes, also where no
    // window manager hands the focus on.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The first control of the tab order (in a radio group, its chosen button).
    [[nodiscard]] QWidget *firstControl();

    const QPoint m_firstPosition;
    QAbstractButton *m_cancelButton = nullptr;
    bool m_shownBefore = false;
};
