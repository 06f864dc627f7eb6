#include "editor/PrimarySelection.h"

#include "editor/TextArea.h"

namespace editor {

namespace {

// Longest selection copied when the text changes under it: beyond this the claim is given up
// rather than holding a second copy of a large part of the document.
constexpr qsizetype kLongestKept = qsizetype(16) * 1024 * 1024;

const QString kPlainText = QStringLiteral("text/plain");

} // namespace

PrimarySelection::PrimarySelection(const TextArea *area, qsizetype start, qsizetype end)
    : m_area(area), m_start(start), m_end(end)
{
}

bool PrimarySelection::keepText()
{
    if (!m_area)
        return true;
    if (m_end - m_start > kLongestKept)
        return false;
    const QString text = m_area->plainText(m_start, m_end);
    m_area = nullptr;
    setText(text);
    return true;
}

QStringList PrimarySelection::formats() const
{
    return m_area ? QStringList{kPlainText} : QMimeData::formats();
}

bool PrimarySelection::hasFormat(const QString &mimeType) const
{
    return m_area ? mimeType == kPlainText : QMimeData::hasFormat(mimeType);
}

QVariant PrimarySelection::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (m_area && mimeType == kPlainText)
        return m_area->plainText(m_start, m_end);
    return QMimeData::retrieveData(mimeType, type);
}

} // namespace editor
