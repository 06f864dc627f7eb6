#pragma once
// What the New page and close dialogs ask of the window that holds the document: they replace
// it, save it or let it go, which only that window knows how to do.

#include "core/TextEncoding.h"

#include <QStringList>

class DocumentActions
{
public:
    // Offers to save the document's changes first; false when the user cancels or the save does
    // not happen, and the document must stay.
    virtual bool agreeToReplaceDocument() = 0;
    // The same for the New page dialog's Ok, where the answer the toolbar's New got when it opened
    // the dialog still holds.
    virtual bool agreeToReplaceWithNewPage() = 0;
    // Makes `lines` the document, a new Windows-1252 page in no file; one undo brings the old
    // text back.
    virtual void replaceWithNewPage(const QStringList &lines) = 0;
    // Makes `lines` the document, each ended by CR LF, a new page in `encoding` in no file, the caret
    // at column `caretColumn` of line `caretLine` (both from 0); one undo brings the old text back
    // with its encoding and breaks.
    virtual void replaceWithPage(const QStringList &lines, TextEncoding::Encoding encoding, int caretLine,
                                 int caretColumn) = 0;
    // Saves as the toolbar's Save does; false when the document could not be written.
    virtual bool saveChanges() = 0;
    // Ends the program without saving, the changes given up.
    virtual void closeDiscardingChanges() = 0;

protected:
    ~DocumentActions() = default;
};
