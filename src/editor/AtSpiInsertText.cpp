/*
 * Wraps the object registered on the accessibility bus in a handler that takes InsertText calls
 * for editing areas and passes the rest on. A request only queues the work; the event loop then
 * swaps the registrations. After that each message is tried by insertText first, which has
 * atSpiInsertedText cut the text by characters.
 */
#include "editor/AtSpiInsertText.h"

#include "editor/TextArea.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QStringView>
#include <QTimer>

namespace editor {

namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

class InsertTextHandler : public QDBusVirtualObject
{
public:
    // The adaptor is also the parent, so the handler is deleted with it.
    explicit InsertTextHandler(QDBusVirtualObject *adaptor) : QDBusVirtualObject(adaptor), m_adaptor(adaptor) {}

    QString introspect(const QString &path) const override
    {
        return m_adaptor ? m_adaptor->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (insertText(message, connection))
            return true;
        return m_adaptor && m_adaptor->handleMessage(message, connection);
    }

private:
    // InsertText(position, text, length) on an editing area: the text through its own interface.
    static bool insertText(const QDBusMessage &message, const QDBusConnection &connection)
    {
        // A call that names no interface does not match either, and goes on to the adaptor.
        if (message.interface() != QLatin1String("org.a11y.atspi.EditableText")
            || message.member() != QLatin1String("InsertText") || message.arguments().size() != 3)
            return false;
        // The path ends in the accessible object's id, as the adaptor writes it.
        const QString path = message.path();
        // A path whose last part is a word rather than a number leaves ok false, and the adaptor
        // answers the call.
        bool ok = false;
        const QAccessible::Id id = QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUInt(&ok);
        QAccessibleInterface *accessible = ok ? QAccessible::accessibleInterface(id) : nullptr;
        if (!accessible || !qobject_cast<TextArea *>(accessible->object()) || !accessible->editableTextInterface())
            return false;
        const QVariantList arguments = message.arguments();
        accessible->editableTextInterface()->insertText(
            arguments.at(0).toInt(), atSpiInsertedText(arguments.at(1).toString(), arguments.at(2).toInt()));
        // A call taken here is answered here; returning true then keeps the adaptor from inserting
        // the text again.
        connection.send(message.createReply(true));
        return true;
    }

    QPointer<QDBusVirtualObject> m_adaptor;
};

void takeAtSpiInsertTextNow();

} // namespace

void takeAtSpiInsertText()
{
    // Several requests before the event loop runs make one attempt. The flag drops before the
    // attempt, so a later request can queue another.
    static bool asked = false;
    if (asked)
        return;
    asked = true;
    QTimer::singleShot(0, qApp, [] {
        asked = false;
        takeAtSpiInsertTextNow();
    });
}

namespace {

void takeAtSpiInsertTextNow()
{
    QDBusConnection bus(QStringLiteral("a11y")); // the name Qt's bridge gives its connection
    if (!bus.isConnected())
        return;
    auto *adaptor = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(kAccessiblePath));
    // Wrapping a handler already in place would stack a second one on it.
    if (!adaptor || dynamic_cast<InsertTextHandler *>(adaptor))
        return;
    auto *handler = new InsertTextHandler(adaptor);
    // A path holds one object at a time, so the adaptor must leave before the handler enters. If
    // that fails the adaptor goes back.
    bus.unregisterObject(kAccessiblePath);
    if (!bus.registerVirtualObject(kAccessiblePath, handler, QDBusConnection::SubPath)) {
        delete handler;
        bus.registerVirtualObject(kAccessiblePath, adaptor, QDBusConnection::SubPath);
    }
}

} // namespace

QString atSpiInsertedText(const QString &text, int length)
{
    if (length < 0)
        return text;
    qsizetype units = 0;
    // For an emoji followed by "ab" and a length of 2, the steps are 2 and 1 units, so 3 units are
    // kept: the emoji and "a". A surrogate without its partner counts as one character.
    for (int characters = 0; characters < length && units < text.size(); ++characters)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
    return text.left(units);
}

} // namespace editor
