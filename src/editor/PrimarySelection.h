#pragma once
// The X primary selection of an editing area: the selected text, read only when a program asks for
// it, so that selecting costs nothing however much is selected.

#include <QMimeData>
#include <QPointer>

namespace editor {

class TextArea;

class PrimarySelection : public QMimeData
{
public:
    PrimarySelection(const TextArea *area, qsizetype start, qsizetype end);

    // Called before the area's text changes: the range's text is copied now, or the claim is given
    // up (false) when it is too long to keep a copy of.
    bool keepText();

    [[nodiscard]] QStringList formats() const override;
    [[nodiscard]] bool hasFormat(const QString &mimeType) const override;

protected:
    [[nodiscard]] QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QPointer<const TextArea> m_area; // null once the text has been kept
    qsizetype m_start;
    qsizetype m_end;
};

} // namespace editor
