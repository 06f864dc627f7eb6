// Reads a file into a store as Arquivo > Abrir does, in process and without a window, and prints
// the time of each reading: the decoding alone, for profiling it (perf record, perf stat).
//
//   bench_open FILE [REPS]
//
// The first reading is the one a user waits for: the later ones find the memory the earlier ones
// gave back already mapped.

#include "document/DocumentText.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_open FILE [REPS]\n");
        return 2;
    }
    const int reps = argc > 2 ? qMax(1, std::atoi(argv[2])) : 1;
    for (int rep = 0; rep < reps; ++rep) {
        QElapsedTimer clock;
        clock.start();
        const DocumentText::Loaded loaded = DocumentText::read(QString::fromLocal8Bit(argv[1]));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        std::printf("%.1f ms, %lld units, %s\n", ms, static_cast<long long>(loaded.store.size()),
                    qPrintable(TextEncoding::name(loaded.file.encoding)));
    }
    return 0;
}
