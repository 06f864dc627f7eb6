/*
 * Prepares error messages for display: one function finishes the sentence, the other turns an
 * errno value into a Portuguese reason.
 */
#include "core/ErrorText.h"

#include <cerrno>

QString withFullStop(const QString &message)
{
    // The empty check comes first because back() needs a character. "Erro 5" gains a stop, "Erro!"
    // does not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString systemErrorReason(int errorNumber)
{
    struct Reason
    {
        int number;
        const char *text;
    };
    // The texts hold accented letters, so they must be read back as UTF-8.
    static const Reason kReasons[] = {
        {ENOSPC, "não há espaço livre no disco"},
        {EDQUOT, "a cota de disco foi excedida"},
        {EROFS, "o sistema de arquivos é somente leitura"},
        {EACCES, "permissão negada"},
        {EPERM, "operação não permitida"},
        {ENOTDIR, "um arquivo está no lugar de uma pasta"},
        {EEXIST, "um arquivo está no lugar de uma pasta"},
        {ENOENT, "a pasta não existe"},
        {ENAMETOOLONG, "o nome é longo demais"},
        {EFBIG, "o arquivo é grande demais"},
        {EIO, "erro de entrada e saída"},
        {ELOOP, "há links simbólicos demais no caminho"},
    };
    for (const Reason &reason : kReasons) {
        if (reason.number == errorNumber)
            return QString::fromUtf8(reason.text);
    }
    // A number outside the table still reaches the user.
    return QStringLiteral("erro do sistema %1").arg(errorNumber);
}
