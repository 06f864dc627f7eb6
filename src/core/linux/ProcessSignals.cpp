/*
 * Sets the process-wide disposition of SIGXFSZ to ignored, through a single sigaction call.
 */
#include "core/linux/ProcessSignals.h"

#include <csignal>

namespace ProcessSignals {

void ignoreFileSizeLimit()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace ProcessSignals
