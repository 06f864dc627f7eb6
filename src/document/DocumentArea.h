#pragma once
// What the document session needs of whatever holds and shows the document's text (the editing
// area in the program, a bare text document in tests): the text, its save point, its encoding and
// the ways the session replaces it.

#include "core/TextEncoding.h"
#include "codec/BreakStyle.h"
#include "editor/TextStore.h"

#include <utility>
#include <vector>

class DocumentArea
{
public:
    virtual ~DocumentArea() = default;

    [[nodiscard]] virtual const editor::TextStore &store() const = 0;
    [[nodiscard]] virtual bool isModified() const = 0;
    // The text now equals its file.
    virtual void setSavePoint() = 0;
    // The text equals no file, until the next save point.
    virtual void forgetSavePoint() = 0;

    // The encoding decides what the gate lets in; setting it changes no character already there.
    [[nodiscard]] virtual TextEncoding::Encoding encoding() const = 0;
    virtual void setEncoding(TextEncoding::Encoding encoding) = 0;
    // The breaks of the document's file; the text itself has CR LF whatever it is.
    [[nodiscard]] virtual LineBreaks::Style lineBreaks() const = 0;
    virtual void setLineBreaks(LineBreaks::Style lineBreaks) = 0;
    // The style changed as one undo step that changes no character; undo brings the old style back.
    virtual void changeLineBreaks(LineBreaks::Style lineBreaks) = 0;

    // A new document: the text replaced without undo, and the save point.
    virtual void load(editor::TextStore store) = 0;
    // The text replaced as one undo step; the caret goes to `caret`, or to the end of a shorter text.
    // The new text comes with `encoding` and `lineBreaks`, which the undo step takes back with the text.
    virtual void replaceWhole(editor::TextStore store, qsizetype caret, TextEncoding::Encoding encoding,
                              LineBreaks::Style lineBreaks) = 0;
    // Each range, (position, length) from the last to the first, comes in again through the gate,
    // all as one undo step.
    virtual void admitAgain(const std::vector<std::pair<qsizetype, qsizetype>> &ranges) = 0;
    // Where the caret is.
    [[nodiscard]] virtual qsizetype caret() const = 0;
    // The caret goes to `caret`, with no selection, where the user sees it.
    virtual void setCaret(qsizetype caret) = 0;
};
