#pragma once
// Start and end tags read from lexed text, and what they tell: the element open at a place and the
// partner of a tag.

#include "core/HtmlLexer.h"

#include <QString>
#include <QStringView>
#include <vector>

struct HtmlTag
{
    qsizetype start = 0; // its "<"
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    qsizetype end = 0; // after its ">", or where the text read ended inside it
    QString name;      // as written
    bool closing = false;     // "</name"
    bool selfClosing = false; // "<name/>"

    [[nodiscard]] bool sameName(const HtmlTag &other) const
    {
        return name.compare(other.name, Qt::CaseInsensitive) == 0;
    }
};

namespace HtmlTags {

// Elements that never have contents nor an end tag.
[[nodiscard]] bool isVoidElement(QStringView name);

// Collects the tags of a text from its characters and their roles, fed one by one in order.
class Scanner
{
public:
    // Keeps only the tags named `name` (in any case); all when it is empty.
    explicit Scanner(QString name = QString()) : m_only(std::move(name)) {}
    void add(qsizetype pos, char16_t c, HtmlRole role);
    // The tags seen; one cut short by the end of what was fed ends there.
    [[nodiscard]] std::vector<HtmlTag> finish(qsizetype end);

private:
    void keep();

    enum class Step { Outside, AfterLess, Name, Rest };
    Step m_step = Step::Outside;
    HtmlTag m_tag;
    bool m_slashLast = false; // the tag's last character before its ">" was a "/" of the tag itself
    QString m_only;
    std::vector<HtmlTag> m_tags;
};

// The tags of `text` with one role per character, positions counted from `offset`.
[[nodiscard]] std::vector<HtmlTag> tagsIn(QStringView text, const HtmlRole *roles, qsizetype offset = 0);

// The start tag of the element left open after the last of `tags`, read in order: its index, or -1.
// An end tag closes the latest open element of its name and every one opened after it. When the
// tags do not begin at the document's start (`fromStart` false), an end tag that closes none of them
// closes an element opened before them, and so every one open among them.
[[nodiscard]] qsizetype innermostOpen(const std::vector<HtmlTag> &tags, bool fromStart);

// The index of the tag that pairs with tags[index] (elements of the same name nested between them
// counted), or -1; a void element and a self-closing tag have none.
[[nodiscard]] qsizetype partnerOf(const std::vector<HtmlTag> &tags, qsizetype index);

} // namespace HtmlTags
