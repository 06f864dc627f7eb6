/*
 * Carries SIGTERM and SIGHUP from a handler to the event loop through a pipe held in globals,
 * where readPipe() emits them. The constructor opens the pipe before it installs the handlers, and
 * the destructor puts the previous ones back before closing it, because the handler writes to
 * whatever g_pipe holds.
 */
#include "core/linux/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));

// A handler can reach nothing but globals: the pipe, and what to put back at the end.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignalCount];
bool g_installed[kSignalCount] = {};

extern "C" void onEndSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal the loop has not read: nothing is lost by dropping this.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("EndSignals"));
    // A second object finds the pipe open and gets no notifier, so its destructor leaves the first
    // one's handlers alone.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], nullptr, &g_previous[i]) != 0 || g_previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        g_installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < kSignalCount; ++i) {
        if (std::exchange(g_installed[i], false))
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    // Goes before the descriptor it watches is closed.
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndSignals::readPipe()
{
    unsigned char byte = 0;
    // Non-blocking, so an empty pipe ends the loop; one activation may emit several signals.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit received(int(byte));
}
