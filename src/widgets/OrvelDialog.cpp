#include "widgets/OrvelDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>

namespace {

// Frame and title bar of a sizeable window, to turn its designed outer size into a client size.
constexpr QSize kSizeableFrame(8, 27);

// A widget that hands its focus to another (a spin box's line edit to the spin box) is no stop of
// its own: "moving" to it would leave the focus where it is.
bool isTabStop(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && !widget->focusProxy() && widget->isVisibleTo(window) && widget->isEnabled();
}

// Radio buttons that exclude each other: the auto-exclusive ones of one parent.
bool sameRadioGroup(const QWidget *a, const QRadioButton *b)
{
    const auto *radio = qobject_cast<const QRadioButton *>(a);
    return radio && radio->autoExclusive() && b->autoExclusive() && radio->parentWidget() == b->parentWidget();
}

QRadioButton *chosenOfGroup(QRadioButton *member)
{
    if (member->isChecked() || !member->parentWidget())
        return member;
    for (QRadioButton *other : member->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        if (other->isChecked() && sameRadioGroup(other, member))
            return other;
    }
    return member;
}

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
        resize(size - kSizeableFrame);
    }
}

void OrvelDialog::showModeless()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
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
    // Whatever was pressed last time, the user starts again at the first control.
    if (QWidget *first = firstControl())
        first->setFocus(Qt::TabFocusReason);
}

QWidget *OrvelDialog::firstControl()
{
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (!isTabStop(widget, this))
            continue;
        if (auto *radio = qobject_cast<QRadioButton *>(widget))
            return chosenOfGroup(radio);
        return widget;
    }
    return nullptr;
}

bool OrvelDialog::focusNextPrevChild(bool next)
{
    // Tab enters a radio group at its chosen button and leaves the group in one step, as desktop
    // toolkits do; the arrow keys move the choice inside it.
    QWidget *const current = focusWidget();
    if (!current)
        return QDialog::focusNextPrevChild(next);
    for (QWidget *widget = current;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == current)
            return QDialog::focusNextPrevChild(next);
        if (!isTabStop(widget, this))
            continue;
        if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            if (sameRadioGroup(current, radio))
                continue;
            widget = chosenOfGroup(radio);
        }
        widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
}

void OrvelDialog::showEvent(QShowEvent *event)
{
    // Where the focus is, is drawn from the start, not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

void OrvelDialog::hideEvent(QHideEvent *event)
{
    // Without a window manager Qt may not know which window is active: then take it as this one.
    const QWidget *active = QApplication::activeWindow();
    const bool wasActive = active == this || active == nullptr;
    QDialog::hideEvent(event);
    if (wasActive && !event->spontaneous() && parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

void OrvelDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_cancelButton)
            m_cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
