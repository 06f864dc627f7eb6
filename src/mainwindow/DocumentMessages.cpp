#include "mainwindow/DocumentMessages.h"

#include "core/DocumentFile.h"
#include "widgets/CommonDialogs.h"

namespace {

QString invalidMessage(TextEncoding::Encoding encoding)
{
    // The mark is only how the file starts; the message names the encoding itself.
    using TextEncoding::Encoding;
    const QString name = encoding == Encoding::Utf8Bom ? TextEncoding::name(Encoding::Utf8) : TextEncoding::name(encoding);
    return QStringLiteral("O arquivo não é %1 válido").arg(name);
}

// What the user should know of how the encoding was found: a page that looks like UTF-8 save for
// a few bytes, or one whose declaration a browser would follow into the wrong encoding.
void tellEncoding(CommonDialogs &dialogs, const DocumentSession::Outcome &outcome)
{
    if (const std::optional<TextEncoding::DamagedUtf8> &damage = outcome.damagedUtf8) {
        dialogs.showWarning(QStringLiteral("O arquivo parece UTF-8, mas tem %1 byte(s) inválido(s); o primeiro está na "
                                           "linha %2, coluna %3. Ele foi aberto como Windows-1252 para que nenhum "
                                           "byte se perca.")
                                .arg(damage->invalidBytes)
                                .arg(damage->line)
                                .arg(damage->column));
    } else if (outcome.declared && *outcome.declared != outcome.encoding) {
        dialogs.showWarning(QStringLiteral("A página declara a codificação %1, mas o texto está em %2.")
                                .arg(TextEncoding::name(*outcome.declared), TextEncoding::name(outcome.encoding)));
    }
}

} // namespace

void showOutcome(CommonDialogs &dialogs, const DocumentSession::Outcome &outcome)
{
    using Status = DocumentSession::Status;
    switch (outcome.status) {
    case Status::Done:
        // The text ends at a NUL byte; a save under the same name would drop the rest of the file.
        if (outcome.nulPosition > 0) {
            dialogs.showWarning(
                QStringLiteral("O arquivo contém um byte nulo na posição %1; só o texto antes dele foi aberto. "
                               "Salvar com o mesmo nome apagará o restante do arquivo.")
                    .arg(outcome.nulPosition));
        }
        tellEncoding(dialogs, outcome);
        return;
    case Status::CannotOpen:
        dialogs.showError(QStringLiteral("Cannot open file ") + outcome.path);
        return;
    case Status::TooLarge:
        dialogs.showError(QStringLiteral("Text exceeds memo capacity"));
        return;
    case Status::OutOfMemory:
        dialogs.showError(DocumentFile::kOutOfMemoryMessage);
        return;
    case Status::NotValid:
        dialogs.showError(invalidMessage(outcome.encoding));
        return;
    case Status::CannotCreate:
        dialogs.showError(QStringLiteral("Cannot create file ") + outcome.path);
        return;
    case Status::WriteFailed:
        dialogs.showError(QStringLiteral("Stream write error"));
        return;
    case Status::KeptOtherVersion:
        return; // the user's own choice
    }
}
