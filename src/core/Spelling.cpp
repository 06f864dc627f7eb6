#include "core/Spelling.h"

#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// The dictionary of a page that names no language of its own.
const QLatin1String kPageDictionary("pt_BR");

// Two or three ASCII letters, as a language or region of a lang attribute: nothing else names a file.
bool isLanguageCode(const QString &code)
{
    if (code.size() < 2 || code.size() > 3)
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
}

} // namespace

Spelling::Spelling(const QString &dictionaryFolder, const QString &personalFile)
    : m_folder(dictionaryFolder), m_personalFile(personalFile)
{
    QFile file(personalFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_personal.insert(word);
    }
}

QString Spelling::defaultDictionaryFolder()
{
    // Hunspell's own tools look in DICPATH first.
    const QString searched = qEnvironmentVariable("DICPATH").section(QLatin1Char(':'), 0, 0);
    return searched.isEmpty() ? QStringLiteral("/usr/share/hunspell") : searched;
}

QString Spelling::defaultPersonalFile()
{
    // Beside the settings file.
    return QFileInfo(Settings::defaultPath()).absolutePath() + QLatin1String("/palavras.dic");
}

QString Spelling::dictionaryFor(const QString &language) const
{
    // "pt-br" is the page's own; so is plain "pt", the Portuguese of a page written here.
    const QStringList parts = language.split(QLatin1Char('-'));
    const QString primary = parts.value(0);
    const QString region = parts.value(1).toUpper();
    QStringList names;
    if (language.isEmpty() || (primary == QLatin1String("pt") && (region.isEmpty() || region == QLatin1String("BR"))))
        names << kPageDictionary;
    else if (!isLanguageCode(primary) || !(region.isEmpty() || isLanguageCode(region)) || primary == QLatin1String("und"))
        return {};
    else if (!region.isEmpty())
        names << primary + QLatin1Char('_') + region;
    else {
        // A language without a region: its own dictionary, the one of its namesake region, then
        // the first installed for it.
        names << primary << primary + QLatin1Char('_') + primary.toUpper();
        if (primary == QLatin1String("en"))
            names << QStringLiteral("en_US");
        const QStringList installed = QDir(m_folder).entryList({primary + QLatin1String("_*.dic")}, QDir::Files, QDir::Name);
        for (const QString &file : installed)
            names << file.chopped(4);
    }
    for (const QString &name : names) {
        const QString path = m_folder + QLatin1Char('/') + name;
        if (SpellingDictionary::exists(path))
            return path;
    }
    return {};
}

void Spelling::install(const QString &path, std::unique_ptr<SpellingDictionary> dictionary)
{
    m_dictionaries[path] = std::move(dictionary);
}

SpellingDictionary *Spelling::dictionary(const QString &path) const
{
    const auto found = m_dictionaries.find(path);
    return found == m_dictionaries.end() ? nullptr : found->second.get();
}

bool Spelling::isAccepted(const QString &word) const
{
    const auto accepted = [this](const QString &w) { return m_ignored.contains(w) || m_personal.contains(w); };
    if (accepted(word))
        return true;
    // A word taken in lower case is right with a capital too, as at a sentence's start.
    if (word.isEmpty() || !word.front().isUpper())
        return false;
    QString lower = word;
    lower[0] = lower[0].toLower();
    return accepted(lower);
}

void Spelling::ignore(const QString &word)
{
    m_ignored.insert(word);
}

bool Spelling::addToPersonalList(const QString &word)
{
    m_personal.insert(word);
    // The list as it is on disk now (another window may have added to it), and the new word.
    QByteArray contents;
    QFile old(m_personalFile);
    if (old.open(QIODevice::ReadOnly))
        contents = old.readAll();
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        contents += '\n';
    contents += word.toUtf8() + '\n';
    QDir().mkpath(QFileInfo(m_personalFile).absolutePath());
    QSaveFile file(m_personalFile);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}
