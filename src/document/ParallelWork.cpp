/*
 * Spreads indexed pieces of work over several threads, the calling one included, by letting them
 * all draw indexes from one shared counter.
 */
#include "document/ParallelWork.h"

#include "background/BackgroundWork.h"

#include <pthread.h>
#include <thread>
#include <vector>

void runOnThreads(qsizetype count, int threads, const std::function<void(qsizetype index)> &work,
                  const std::atomic<bool> &stop, const char *threadName)
{
    std::atomic<qsizetype> next{0};
    const auto takeNext = [&] {
        for (qsizetype i = next.fetch_add(1); i < count && !stop.load(std::memory_order_relaxed); i = next.fetch_add(1))
            work(i);
    };
    std::vector<BackgroundWork> helpers;
    for (int t = 1; t < threads && t < count; ++t) {
        helpers.emplace_back([&] {
            ::pthread_setname_np(::pthread_self(), threadName);
            takeNext();
        });
    }
    takeNext();
    // The helpers use this call's locals by reference, so they must end before it returns.
    for (BackgroundWork &helper : helpers)
        helper.join();
}

int searchThreads()
{
    const int cores = int(std::thread::hardware_concurrency());
    // An unknown core count reads as 0, which the lower bound turns into 1.
    return qBound(1, cores - 1, 8);
}
