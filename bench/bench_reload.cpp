// Opens a file through the document session, in process and without a window, then lets another
// program's version replace it (a copy with its first byte changed, renamed over it) and reads it
// again, as "Sim" to "foi alterado por outro programa" does; prints the time of each and the
// process's peak memory after each (VmHWM), to set a reload against an open.
//
//   bench_reload FILE [open|reload|open-again]
//
// "open" only opens; "reload" opens, then reloads; "open-again" opens, then opens the other
// version as Arquivo > Abrir would, over the document (the two figures a reload is weighed
// against). The peak counts the pages of the files mapped in place (RssFile) as well as the
// program's own memory (RssAnon); both are printed after the last step.

#include "BareDocumentArea.h"
#include "document/DocumentSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

QByteArray statusField(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    const QByteArray key = QByteArray(name) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    }
    return "?";
}

QByteArray peakMemory()
{
    return statusField("VmHWM");
}

// Another program's version: the same bytes but the first, written beside the file and renamed over it.
bool replaceByAnotherVersion(const QString &path)
{
    const QString other = path + QStringLiteral(".other");
    QFile::remove(other);
    if (!QFile::copy(path, other))
        return false;
    QFile file(other);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    char first = 0;
    if (!file.getChar(&first) || !file.seek(0) || !file.putChar(first == 'x' ? 'y' : 'x'))
        return false;
    file.close();
    return ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reload FILE [open|reload]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const char *mode = argc < 3 ? "reload" : argv[2];
    QTemporaryDir recovery;
    BareDocumentArea area;
    DocumentSession session(area, recovery.path());

    QElapsedTimer clock;
    clock.start();
    const DocumentSession::Outcome opened = session.open(path);
    std::printf("open: %.1f ms, %lld units, %s, status %d, peak %s (now RssAnon %s, RssFile %s)\n",
                double(clock.nsecsElapsed()) / 1e6, static_cast<long long>(area.store().size()),
                qPrintable(TextEncoding::name(area.encoding())), int(opened.status),
                peakMemory().constData(), statusField("RssAnon").constData(), statusField("RssFile").constData());
    if (std::strcmp(mode, "open") == 0)
        return opened.done() ? 0 : 1;
    if (!replaceByAnotherVersion(path)) {
        std::fprintf(stderr, "cannot replace %s\n", argv[1]);
        return 1;
    }
    const bool openAgain = std::strcmp(mode, "open-again") == 0;
    clock.restart();
    const DocumentSession::Outcome read = openAgain ? session.open(path) : session.reload();
    std::printf("%s: %.1f ms, %lld units, status %d, undo %s, peak %s (now RssAnon %s, RssFile %s)\n", mode,
                double(clock.nsecsElapsed()) / 1e6, static_cast<long long>(area.store().size()), int(read.status),
                area.document.canUndo() ? "yes" : "no", peakMemory().constData(), statusField("RssAnon").constData(),
                statusField("RssFile").constData());
    return read.done() ? 0 : 1;
}
