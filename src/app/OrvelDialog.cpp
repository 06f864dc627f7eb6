/*
 * Base for dialogs that are shown modeless and hand activation back to their parent when hidden.
 * The constructor settles frame and size and keeps a first position, which showModeless applies on
 * its first call only; later calls show and raise the dialog without moving it. A plain Escape is
 * swallowed, so it does not close the dialog.
 */
#include "app/OrvelDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>

namespace {

// Frame and title bar of a sizeable window, to turn its designed outer size into a client size.
constexpr QSize kSizeableFrame(8, 27);

} // namespace

OrvelDialog::OrvelDialog(QWidget *parent, const QString &name, const QString &caption, QSize size,
                         QPoint position, Frame frame)
    : QDialog(parent), m_firstPosition(position)
{
    setObjectName(name);
    setWindowTitle(caption);
    if (frame == Frame::Fixed) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(size);
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // A designed size of 408 by 327 gives a client area of 400 by 300.
        resize(size - kSizeableFrame);
    }
}

void OrvelDialog::showModeless()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The point (0, 0) is null to Qt, so it means centring on the primary screen.
        if (!m_firstPosition.isNull()) {
            move(m_firstPosition);
        } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void OrvelDialog::hideEvent(QHideEvent *event)
{
    // Without a window manager Qt may not know which window is active: then take it as this one.
    const QWidget *active = QApplication::activeWindow();
    // A spontaneous hide comes from the window system, not the program, and leaves the parent
    // alone below.
    const bool wasActive = active == this || active == nullptr;
    QDialog::hideEvent(event);
    if (wasActive && !event->spontaneous() && parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

void OrvelDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
