#pragma once
// One Hunspell dictionary, asked in the program's own strings: words are turned into the
// dictionary's encoding (its .aff's SET) and back, and verdicts are kept, since a page asks the
// same words over and over.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

class SpellingDictionary
{
public:
    // Reads `<path>.aff` and `<path>.dic`, as Hunspell's own tools name them; slow (a fifth of a
    // second for Brazilian Portuguese), so made off the window's thread.
    explicit SpellingDictionary(const QString &path);
    ~SpellingDictionary();
    SpellingDictionary(const SpellingDictionary &) = delete;
    SpellingDictionary &operator=(const SpellingDictionary &) = delete;

    // Whether `path`'s two files are there to be read.
    [[nodiscard]] static bool exists(const QString &path);

    [[nodiscard]] bool isCorrect(const QString &word);
    // Hunspell's suggestions for `word`, best first, at most `most`.
    [[nodiscard]] QStringList suggestions(const QString &word, int most);

private:
    // The word in the dictionary's encoding; false when that cannot hold it.
    bool encode(const QString &word, std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_encoding;
    QHash<QString, bool> m_verdicts;
};
