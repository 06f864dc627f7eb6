#pragma once
// A count with its noun in Portuguese: "1 erro", "3 erros".

#include <QString>

// `one` and `many` in UTF-8 ("ocorrência", "ocorrências").
inline QString counted(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}
