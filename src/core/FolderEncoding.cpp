/*
 * Collects the first bytes of the pages beside the given one and lets encodingMostShown decide
 * from them. The walk ends when enough heads are read, the time is up or the folder has no more
 * matching files.
 */
#include "core/FolderEncoding.h"

#include "core/EncodingDetection.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace TextEncoding {

std::optional<Encoding> encodingOfFolderOf(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const QFileInfo page(path);
    const QString own = page.absoluteFilePath();
    QDirIterator pages(page.absolutePath(),
                       {QStringLiteral("*.html"), QStringLiteral("*.htm"), QStringLiteral("*.shtml"),
                        QStringLiteral("*.xhtml"), QStringLiteral("*.php"), QStringLiteral("*.inc")},
                       QDir::Files | QDir::Readable);
    QList<QByteArray> heads;
    // Files skipped below add no head, so they use up time but not the page limit.
    while (heads.size() < kFolderPagesLooked && clock.elapsed() < kFolderLookMs && pages.hasNext()) {
        const QString other = pages.next();
        // Comparable as text because the iterator was given an absolute folder and so yields
        // absolute paths.
        if (other == own)
            continue;
        QFile file(other);
        // Not a FIFO's open, which could wait for ever; only what is a plain file.
        if (!pages.fileInfo().isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        heads << file.read(kFolderHeadLength);
    }
    return encodingMostShown(heads);
}

} // namespace TextEncoding
