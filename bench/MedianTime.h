#pragma once
// The median of a few timed runs, in milliseconds, for the in-process benchmarks.

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

template <typename F> double medianMs(int runs, F &&run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
