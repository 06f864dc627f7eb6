#pragma once
// A document session over a bare area, in a folder of its own for the test's files and, under
// "recovery", the session's recovery copies.

#include "BareDocumentArea.h"
#include "document/DocumentSession.h"

#include <QDir>
#include <QTemporaryDir>

struct BareSession
{
    QTemporaryDir dir;
    // Made before the session, which keeps its copies there.
    const bool ready = dir.isValid() && QDir(dir.path()).mkdir(QStringLiteral("recovery"));
    BareDocumentArea area;
    DocumentSession session{area, dir.filePath(QStringLiteral("recovery"))};
};
