// Saves a file as Arquivo > Salvar does, in process and without a window, against a plain copy of
// the same size written as `dd bs=1M conv=fsync` writes it, in the same round; for profiling the
// save (perf record, valgrind --tool=callgrind).
//
//   bench_save FILE [REPS]
//
// FILE is read as Arquivo > Abrir reads it and then saved over itself REPS times (2 unless told):
// give it a copy. The first save is of a text that still lies in the file it was read from. Before
// each save dd's part is played from a copy of FILE (FILE.source) to FILE.dd, removed afterwards.

#include "document/DocumentText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// What dd if=SOURCE of=TARGET bs=1M conv=fsync does: a new file written a mebibyte at a time
// from the source's bytes, synced once.
double ddMs(const QByteArray &source, const QByteArray &target)
{
    std::vector<char> block(size_t(1) << 20);
    QElapsedTimer clock;
    clock.start();
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || fd < 0)
        return -1;
    for (;;) {
        const ssize_t count = ::read(in, block.data(), block.size());
        if (count <= 0 || ::write(fd, block.data(), size_t(count)) != count)
            break;
    }
    ::fsync(fd);
    ::close(fd);
    ::close(in);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    ::unlink(target.constData());
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_save FILE [REPS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int reps = argc > 2 ? qMax(1, std::atoi(argv[2])) : 2;
    const QByteArray ddSource = QFile::encodeName(path) + ".source";
    const QByteArray ddTarget = QFile::encodeName(path) + ".dd";
    if (!QFile::copy(path, QFile::decodeName(ddSource))) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 1;
    }

    DocumentText::Loaded loaded = DocumentText::read(path);
    if (loaded.file.status != DocumentFile::ReadStatus::Ok || loaded.file.invalid) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (int rep = 0; rep < reps; ++rep) {
        const double dd = ddMs(ddSource, ddTarget);
        QElapsedTimer clock;
        clock.start();
        const DocumentFile::WriteStatus status = DocumentText::write(path, loaded.store, loaded.file.encoding, loaded.file.lineBreaks);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (status != DocumentFile::WriteStatus::Ok) {
            std::fprintf(stderr, "save %d failed\n", rep + 1);
            return 1;
        }
        std::printf("save %d: %.1f ms, dd conv=fsync %.1f ms, %.2fx\n", rep + 1, ms, dd, ms / dd);
    }
    ::unlink(ddSource.constData());
    return 0;
}
