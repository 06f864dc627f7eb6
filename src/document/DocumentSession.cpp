#include "document/DocumentSession.h"

#include "codec/Windows1252.h"
#include "core/linux/LeasedMapping.h"
#include "document/DocumentArea.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentText.h"
#include "document/FileWatch.h"

#include <algorithm>
#include <vector>

namespace {

using TextEncoding::Encoding;

// Where the characters Windows-1252 lacks stand, as (position, length), last first.
std::vector<std::pair<qsizetype, qsizetype>> unencodable(const editor::TextStore &store)
{
    std::vector<std::pair<qsizetype, qsizetype>> found;
    store.forEachRun(0, store.size(), [&found, &store](const editor::TextRun &run) {
        for (qsizetype i = 0; run.utf16 && i < run.length; ++i) {
            const char16_t unit = run.utf16[i];
            if (Windows1252::toByte(unit) >= 0)
                continue;
            // The low half of a pair that began in the run before joins it.
            if (QChar::isLowSurrogate(unit) && !found.empty() && found.back().second == 1
                && found.back().first == run.position + i - 1
                && QChar::isHighSurrogate(store.charAt(run.position + i - 1).unicode())) {
                found.back().second = 2;
                continue;
            }
            found.emplace_back(run.position + i, 1);
        }
        return true;
    });
    std::reverse(found.begin(), found.end());
    return found;
}

DocumentSession::Status statusOf(const DocumentFile::TextReadResult &file)
{
    switch (file.status) {
    case DocumentFile::ReadStatus::CannotOpen:
        return DocumentSession::Status::CannotOpen;
    case DocumentFile::ReadStatus::TooLarge:
        return DocumentSession::Status::TooLarge;
    case DocumentFile::ReadStatus::OutOfMemory:
        return DocumentSession::Status::OutOfMemory;
    case DocumentFile::ReadStatus::Ok:
        break;
    }
    return file.invalid ? DocumentSession::Status::NotValid : DocumentSession::Status::Done;
}

} // namespace

DocumentSession::DocumentSession(DocumentArea &area, const QString &recoveryFolder, QObject *parent)
    : QObject(parent), m_area(area), m_fileWatch(new FileWatch(m_fileName, this)),
      m_recovery(new DocumentRecovery(area, m_fileName, *m_fileWatch, recoveryFolder, this))
{
    setObjectName(QStringLiteral("DocumentSession"));
}

DocumentSession::~DocumentSession() = default;

DocumentSession::Outcome DocumentSession::read(const QString &path, std::optional<Encoding> forced, bool asUndoStep)
{
    DocumentText::Loaded loaded = DocumentText::read(path, forced);
    const Outcome outcome{statusOf(loaded.file), path,           forced.value_or(loaded.file.encoding),
                          loaded.file.nulPosition, loaded.file.damagedUtf8, loaded.file.declared};
    if (!outcome.done())
        return outcome;
    // The same text again keeps the caret, the selection and the undo steps where they were.
    if (!m_area.store().sameText(loaded.store) && asUndoStep) {
        m_area.replaceWhole(std::move(loaded.store), m_area.caret(), outcome.encoding, loaded.file.lineBreaks);
    } else {
        if (m_area.store().sameText(loaded.store))
            m_area.setSavePoint();
        else
            m_area.load(std::move(loaded.store));
        m_area.setEncoding(outcome.encoding);
        m_area.setLineBreaks(loaded.file.lineBreaks);
    }
    if (outcome.damagedUtf8)
        m_area.setCaret(outcome.damagedUtf8->position);
    stored(path);
    return outcome;
}

void DocumentSession::setFileName(const QString &path)
{
    if (path == m_fileName)
        return;
    m_fileName = path;
    emit fileNameChanged();
}

void DocumentSession::stored(const QString &path)
{
    setFileName(path);
    m_recovery->documentStored(); // the save point, and the copy goes
    m_fileWatch->documentStoredAt(path);
}

DocumentSession::Outcome DocumentSession::open(const QString &path)
{
    return read(path, std::nullopt, false);
}

DocumentSession::Outcome DocumentSession::reload()
{
    // The text read before stays in the undo step, as pages of the file it was read from.
    LeasedMapping::dropResidentPages();
    const Outcome outcome = read(m_fileName, std::nullopt, true);
    if (!outcome.done())
        m_fileWatch->keepOurs(); // the file is not what the document holds: Save asks first
    return outcome;
}

DocumentSession::Outcome DocumentSession::reopen(Encoding encoding)
{
    return read(m_fileName, encoding, false);
}

void DocumentSession::convert(Encoding encoding)
{
    if (encoding == m_area.encoding())
        return;
    m_area.setEncoding(encoding);
    if (encoding == Encoding::Windows1252) {
        const auto places = unencodable(m_area.store());
        // Through the new gate, each becomes its reference.
        if (!places.empty())
            m_area.admitAgain(places);
    }
    // The file holds other bytes than a save would now write.
    m_area.forgetSavePoint();
}

void DocumentSession::convertLineBreaks(LineBreaks::Style lineBreaks)
{
    if (lineBreaks != m_area.lineBreaks())
        m_area.changeLineBreaks(lineBreaks);
}

DocumentSession::Outcome DocumentSession::save(const std::function<bool()> &agreeToReplace)
{
    const QString path = m_fileName;
    if (m_fileWatch->replacesAnotherVersion(path) && !agreeToReplace())
        return {Status::KeptOtherVersion, path, m_area.encoding(), 0};
    switch (DocumentText::write(path, m_area.store(), m_area.encoding(), m_area.lineBreaks())) {
    case DocumentFile::WriteStatus::Ok:
        stored(path);
        return {Status::Done, path, m_area.encoding(), 0};
    case DocumentFile::WriteStatus::CannotCreate:
        m_fileWatch->ownWriteFailedAt(path);
        return {Status::CannotCreate, path, m_area.encoding(), 0};
    case DocumentFile::WriteStatus::WriteFailed:
        break;
    }
    // What the failed write left in the file is ours: the watch must not offer it as another
    // program's change, whose reading would replace the document and drop its recovery copy.
    m_fileWatch->ownWriteFailedAt(path);
    return {Status::WriteFailed, path, m_area.encoding(), 0};
}

void DocumentSession::nameFile(const QString &path)
{
    setFileName(path);
}

void DocumentSession::forgetFileName()
{
    setFileName(QString());
}

void DocumentSession::discardChanges()
{
    m_recovery->documentDiscarded();
}

bool DocumentSession::offerCopies(const std::function<std::optional<bool>(const QString &question)> &ask,
                                  const std::function<void(const QString &message)> &warn)
{
    return m_recovery->offerCopies(ask, warn, [this](const RecoveryCopy::Content &content) { takeRecovered(content); });
}

void DocumentSession::takeRecovered(const RecoveryCopy::Content &content)
{
    // In through the gate of its encoding, as typing it would; the caret at the end.
    editor::TextStore text = editor::TextStore::fromText(TextEncoding::admit(content.encoding, content.text));
    const qsizetype end = text.size();
    m_area.replaceWhole(std::move(text), end, content.encoding, content.lineBreaks);
    setFileName(content.fileName);
    m_area.forgetSavePoint(); // no file holds this text
    // Watched as an opened file is, against the version the copy was taken from.
    m_fileWatch->documentRecoveredAt(content.fileName, content.fileIdentity);
}

void DocumentSession::documentChanged()
{
    m_recovery->documentChanged();
}
