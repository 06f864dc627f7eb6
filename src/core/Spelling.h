#pragma once
// What spelling knows besides a dictionary: which installed dictionary a page's language is
// checked with, the words the user ignores for this run and the personal list of words added.

#include "core/SpellingDictionary.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>

class Spelling
{
public:
    // Dictionaries are looked for in `dictionaryFolder` (Hunspell's `<name>.aff` and `.dic`); the
    // personal list is `personalFile`, one word a line in UTF-8, read now and written only by
    // addToPersonalList.
    Spelling(const QString &dictionaryFolder, const QString &personalFile);

    // Where Hunspell's dictionaries are (the first folder of DICPATH, as Hunspell's tools take it,
    // else where Debian installs them), and the personal list beside the settings file.
    [[nodiscard]] static QString defaultDictionaryFolder();
    [[nodiscard]] static QString defaultPersonalFile();

    // The dictionary (its path without the extension) for a language as ReadableWord gives it
    // (empty: the page's own, Brazilian Portuguese); empty when that one is not installed.
    [[nodiscard]] QString dictionaryFor(const QString &language) const;
    [[nodiscard]] QString mainDictionary() const { return dictionaryFor(QString()); }

    // A dictionary read (off the window's thread) for `path`; null while none is.
    void install(const QString &path, std::unique_ptr<SpellingDictionary> dictionary);
    [[nodiscard]] SpellingDictionary *dictionary(const QString &path) const;

    // Words taken as right in every language: ignored in this run, or in the personal list; one
    // taken in lower case also with a capital first letter.
    [[nodiscard]] bool isAccepted(const QString &word) const;
    void ignore(const QString &word);
    // Adds `word` to the personal list and writes it; false when the file could not be written
    // (the word is then accepted for this run only).
    bool addToPersonalList(const QString &word);

private:
    QString m_folder;
    QString m_personalFile;
    QSet<QString> m_personal;
    QSet<QString> m_ignored;
    std::map<QString, std::unique_ptr<SpellingDictionary>> m_dictionaries;
};
