#pragma once
// SIGTERM and SIGHUP, with which a session ends a program (logout, shutdown, a closed terminal),
// brought into the event loop: the handlers only write the signal's number into a pipe, and a
// notifier on the pipe's other end emits received() on the thread that made this object.

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject
{
    Q_OBJECT

public:
    // Catches the signals for as long as it lives; one object at a time. A signal that was ignored
    // when the program started (under nohup, say) stays ignored.
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

    // Whether the pipe and the handlers are in place.
    [[nodiscard]] bool catching() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
