#pragma once
// Recovery copies as an ended session leaves them, made by hand for the recovery tests.

#include "core/RecoveryCopy.h"
#include "codec/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace RecoveryFixtures {

// The id of a process that has ended: its lock is stale the way a killed instance's lock is.
inline qint64 deadProcessId()
{
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    shell.waitForFinished();
    return shell.readAllStandardOutput().trimmed().toLongLong();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A copy named `<folder>/<id>.recovery`, written `ageSeconds` ago, with the lock its killed
// instance left (or none: an instance may die before it ever took one).
inline bool plantCopy(const QString &folder, const QString &id, const RecoveryCopy::Content &content,
                      int ageSeconds, bool staleLock = true)
{
    const QString base = folder + QLatin1Char('/') + id;
    if (!writeFile(base + QStringLiteral(".recovery"), RecoveryCopy::compose(content)))
        return false;
    QFile copy(base + QStringLiteral(".recovery"));
    if (!copy.open(QIODevice::ReadWrite)
        || !copy.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime))
        return false;
    if (!staleLock)
        return true;
    // QLockFile's own format: process id, program name, host name (none: this host).
    const QByteArray lock = QByteArray::number(deadProcessId()) + "\norvelhtml\n\n";
    return writeFile(base + QStringLiteral(".lock"), lock);
}

} // namespace RecoveryFixtures
