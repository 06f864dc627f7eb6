#pragma once
// Many small pieces of work (a file each) spread over threads that take the next one as they
// finish the last.

#include <QtGlobal>

#include <atomic>
#include <functional>

// Runs `work(i)` for each i in [0, count) on up to `threads` threads, the calling one among them,
// named `threadName` as tools show them; no new piece starts once `stop` is set. Where no more
// threads can be had, those there are do it all.
void runOnThreads(qsizetype count, int threads, const std::function<void(qsizetype index)> &work,
                  const std::atomic<bool> &stop, const char *threadName);

// As many threads as leave one core to the window, at most eight.
[[nodiscard]] int searchThreads();
