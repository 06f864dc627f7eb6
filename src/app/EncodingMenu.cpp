/*
 * Shows the document's encoding in the status bar and offers two menus over the same encodings:
 * one converts the text in memory, the other reads the file from disk again. Converting writes
 * nothing to the file, while reopening replaces the memo's text once the user agrees and the read
 * succeeds. The label follows the memo's encodingChanged signal, so neither path touches it.
 */
#include "app/EncodingMenu.h"

#include "widgets/CommonDialogs.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentText.h"
#include "document/FileWatch.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>
#include <vector>

namespace {

using TextEncoding::Encoding;


// Where the characters Windows-1252 lacks stand, as (position, length), last first.
std::vector<std::pair<qsizetype, qsizetype>> unencodable(const editor::TextStore &store)
{
    std::vector<std::pair<qsizetype, qsizetype>> found;
    store.forEachRun(0, store.size(), [&found, &store](const editor::TextRun &run) {
        // A run whose utf16 is null adds nothing to the list.
        for (qsizetype i = 0; run.utf16 && i < run.length; ++i) {
            const char16_t unit = run.utf16[i];
            if (editor::TextStore::unicodeToCompact(unit) >= 0)
                continue;
            // The low half of a pair that began in the run before joins it.
            if (QChar::isLowSurrogate(unit) && !found.empty() && found.back().second == 1
                && found.back().first == run.position + i - 1
                && QChar::isHighSurrogate(store.charAt(run.position + i - 1).unicode())) {
                // With a pair at 10 and 11, the high half was stored as (10, 1); the low half
                // finds it one place back and widens it to (10, 2), so the caller replaces both
                // halves together.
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

QString invalidMessage(Encoding encoding)
{
    // The mark is only how the file starts; the message names the encoding itself.
    const QString name = encoding == Encoding::Utf8Bom ? TextEncoding::name(Encoding::Utf8) : TextEncoding::name(encoding);
    return QStringLiteral("O arquivo não é %1 válido").arg(name);
}

} // namespace

void setupEncodingControls(TFmHTML &window)
{
    auto *label = new QLabel(window.statusBar());
    label->setObjectName(QStringLiteral("Codificacao"));
    label->setAccessibleName(QStringLiteral("Codificação"));
    // The signal connected below tells only of later changes, so the first text is set here.
    label->setText(TextEncoding::name(window.Memo1->encoding()));
    window.statusBar()->addPermanentWidget(label);
    QObject::connect(window.Memo1, &TMemo::encodingChanged, label,
                     [label](Encoding encoding) { label->setText(TextEncoding::name(encoding)); });
}

void addEncodingMenu(QMenu &menu, TFmHTML &window)
{
    menu.addSeparator();
    QMenu *convert = menu.addMenu(QStringLiteral("Codi&ficação"));
    convert->setObjectName(QStringLiteral("MenuCodificacao"));
    // The group is exclusive by default: checking one encoding unchecks the one before.
    auto *group = new QActionGroup(convert);
    QMenu *reopen = menu.addMenu(QStringLiteral("Rea&brir com codificação"));
    reopen->setObjectName(QStringLiteral("MenuReabrirCodificacao"));
    // Decided when the menu is built; reopenDocument tests the name again for itself.
    reopen->setEnabled(!window.DocumentFileName.isEmpty());
    for (const Encoding encoding : TextEncoding::kAll) {
        QAction *item = convert->addAction(TextEncoding::name(encoding));
        item->setCheckable(true);
        item->setChecked(encoding == window.Memo1->encoding());
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, &window, [&window, encoding] { convertDocument(window, encoding); });
        QObject::connect(reopen->addAction(TextEncoding::name(encoding)), &QAction::triggered, &window,
                         [&window, encoding] { reopenDocument(window, encoding); });
    }
}

void convertDocument(TFmHTML &window, Encoding encoding)
{
    TMemo *const memo = window.Memo1;
    // Choosing the current encoding returns before forgetSavePoint, so it does not make a saved
    // document count as changed.
    if (encoding == memo->encoding())
        return;
    // This has to come before the replacements, which pass through the gate of the encoding set
    // here.
    memo->setEncoding(encoding);
    if (encoding == Encoding::Windows1252) {
        const auto places = unencodable(memo->store());
        if (!places.empty()) {
            // Lives to the end of this block, so it spans all the replacements.
            const MemoCommand command(memo);
            // Through the new gate, each becomes its reference; from the end, so places stay valid.
            for (const auto &[position, length] : places)
                memo->replaceRange(position, position + length, memo->text(position, position + length));
        }
    }
    // The file holds other bytes than a save would now write.
    memo->forgetSavePoint();
}

void reopenDocument(TFmHTML &window, Encoding encoding)
{
    if (window.DocumentFileName.isEmpty())
        return;
    // The user is asked before the file is read; each failure below returns before load, which
    // leaves the memo's text and encoding as they were.
    if (!window.agreeToReplaceDocument())
        return;
    DocumentText::Loaded loaded = DocumentText::read(window.DocumentFileName, encoding);
    switch (loaded.file.status) {
    case DocumentFile::ReadStatus::CannotOpen:
        window.commonDialogs().showError(QStringLiteral("Cannot open file ") + window.DocumentFileName);
        return;
    case DocumentFile::ReadStatus::TooLarge:
        window.commonDialogs().showError(QStringLiteral("Text exceeds memo capacity"));
        return;
    case DocumentFile::ReadStatus::OutOfMemory:
        window.commonDialogs().showError(DocumentFile::kOutOfMemoryMessage);
        return;
    case DocumentFile::ReadStatus::Ok:
        break;
    }
    // An Ok status says only that the bytes were read; whether they fit the chosen encoding is
    // told apart here.
    if (loaded.file.invalid) {
        window.commonDialogs().showError(invalidMessage(encoding));
        return;
    }
    window.Memo1->load(std::move(loaded.store));
    window.Memo1->setEncoding(encoding);
    // Reached only after a successful load, with the same two calls that follow opening and saving
    // in the file commands.
    window.recovery().documentStored();
    window.fileWatch().documentStoredAt(window.DocumentFileName);
}
