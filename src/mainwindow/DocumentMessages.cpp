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
