#pragma once
// The document between its file and the editing area, apart from any window: opening, reading
// again, reopening in another encoding, converting and saving, each telling what came of it; the
// document's file name (DocumentFileName), the watch on its file and its recovery copy.

#include "core/EncodingDetection.h"
#include "core/RecoveryCopy.h"
#include "core/TextEncoding.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DocumentArea;
class DocumentRecovery;
class FileWatch;

class DocumentSession : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        Done,
        CannotOpen,       // the file cannot be read
        TooLarge,         // its text passes the limit
        OutOfMemory,      // the memory for its text could not be had
        NotValid,         // its bytes are not valid in the encoding asked for
        CannotCreate,     // the file cannot be created or replaced
        WriteFailed,      // not every byte reached the disk
        KeptOtherVersion, // the user chose not to replace another program's version of the file
    };
    // What a command came to, for the window to tell the user; the document changes only when
    // the status is Done.
    struct Outcome
    {
        Status status = Status::Done;
        QString path; // the file read or written
        // The encoding the text was read in, or the one it was not valid in.
        TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
        // Where the NUL byte that ended the text read stands in the file (from 1); 0: none.
        qsizetype nulPosition = 0;
        // Text read in Windows-1252 that looks like UTF-8 with a few invalid bytes; the caret is
        // then at the first of them.
        std::optional<TextEncoding::DamagedUtf8> damagedUtf8 = std::nullopt;
        // The encoding the page declares, when its encoding was found from its bytes.
        std::optional<TextEncoding::Encoding> declared = std::nullopt;
        [[nodiscard]] bool done() const { return status == Status::Done; }
    };

    // `area` holds the document's text and must outlive the session; recovery copies go to `recoveryFolder`.
    DocumentSession(DocumentArea &area, const QString &recoveryFolder, QObject *parent = nullptr);
    ~DocumentSession() override;

    // The file Save writes to; empty while the document has no file.
    [[nodiscard]] const QString &fileName() const { return m_fileName; }
    [[nodiscard]] DocumentRecovery &recovery() const { return *m_recovery; }
    [[nodiscard]] FileWatch &fileWatch() const { return *m_fileWatch; }

    // The file at `path` becomes the document, a new one with no undo.
    Outcome open(const QString &path);
    // The document's file read again in the encoding its bytes show, as one undo step.
    Outcome reload();
    // The document's file read again in `encoding`, a new document with no undo.
    Outcome reopen(TextEncoding::Encoding encoding);
    // Makes the document's encoding `encoding`: the text stays as it is shown; into Windows-1252
    // each character it cannot hold becomes a character reference, as one undo step.
    void convert(TextEncoding::Encoding encoding);
    // Makes the breaks Save writes `lineBreaks`, as one undo step (the text keeps its CR LF).
    void convertLineBreaks(LineBreaks::Style lineBreaks);
    // The document's file is `path` from now on, as a confirmed save dialog names it, before
    // anything is written: the name stays even when the write then fails.
    void nameFile(const QString &path);
    // The document has no file any more (a new page).
    void forgetFileName();
    // Writes the document to its file. Another program's version of the file is replaced only
    // when `agreeToReplace` says so.
    Outcome save(const std::function<bool()> &agreeToReplace);
    // The user chose to drop the document's changes.
    void discardChanges();

    // Offers the recovery copies of ended sessions (see DocumentRecovery::offerCopies); the one
    // recovered becomes the document, with the file name it had.
    bool offerCopies(const std::function<std::optional<bool>(const QString &question)> &ask,
                     const std::function<void(const QString &message)> &warn);

    // The area's text changed (typing, a command, undo).
    void documentChanged();

signals:
    // fileName() is another one, or none.
    void fileNameChanged();

private:
    // The one way a file becomes the document: every reading checks the same and tells the same.
    Outcome read(const QString &path, std::optional<TextEncoding::Encoding> forced, bool asUndoStep);
    void setFileName(const QString &path);
    void stored(const QString &path);
    void takeRecovered(const RecoveryCopy::Content &content);

    DocumentArea &m_area;
    QString m_fileName;
    FileWatch *const m_fileWatch;
    DocumentRecovery *const m_recovery;
};
