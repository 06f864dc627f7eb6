#pragma once
// What the New page and close dialogs ask of the window that holds the document: they replace
// it, save it or let it go, which only that window knows how to do.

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
    // Saves as the toolbar's Save does; false when the document could not be written.
    virtual bool saveChanges() = 0;
    // Ends the program without saving, the changes given up.
    virtual void closeDiscardingChanges() = 0;

protected:
    ~DocumentActions() = default;
};
