/*
 * Wraps one Hunspell object behind QString. Both queries pass through encode(); isCorrect()
 * answers from m_verdicts where it can, while suggestions() asks Hunspell on each call and decodes
 * the answers.
 */
#include "core/SpellingDictionary.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

namespace {

// Beyond this many verdicts kept, they are forgotten and asked again.
constexpr qsizetype kVerdictsKept = 100000;

// The converter for a dictionary's SET: Hunspell spells "ISO8859-1" where Qt knows "ISO-8859-1".
template <typename Converter> Converter converterFor(const QString &encoding)
{
    // "ISO8859-1" and "iso-8859-1" both become "ISO88591"; "ISO8859-15" becomes "ISO885915" and
    // goes on to the lookup by name.
    const QString plain = encoding.toUpper().remove(QLatin1Char('-'));
    if (plain == QLatin1String("ISO88591"))
        return Converter(QStringConverter::Latin1);
    Converter named(encoding.toLatin1().constData());
    // A name Qt has no converter for falls back to UTF-8.
    return named.isValid() ? std::move(named) : Converter(QStringConverter::Utf8);
}

} // namespace

// m_encoding is asked of m_hunspell, so m_hunspell must stay declared first in the class.
SpellingDictionary::SpellingDictionary(const QString &path)
    : m_hunspell(std::make_unique<Hunspell>(QFile::encodeName(path + QLatin1String(".aff")).constData(),
                                            QFile::encodeName(path + QLatin1String(".dic")).constData())),
      m_encoding(QString::fromStdString(m_hunspell->get_dict_encoding()))
{
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only declares it.
SpellingDictionary::~SpellingDictionary() = default;

bool SpellingDictionary::exists(const QString &path)
{
    return QFileInfo(path + QLatin1String(".aff")).isReadable() && QFileInfo(path + QLatin1String(".dic")).isReadable();
}

bool SpellingDictionary::encode(const QString &word, std::string &bytes) const
{
    auto encoder = converterFor<QStringEncoder>(m_encoding);
    const QByteArray encoded = encoder.encode(word);
    if (encoder.hasError())
        return false;
    bytes.assign(encoded.constData(), size_t(encoded.size()));
    return true;
}

bool SpellingDictionary::isCorrect(const QString &word)
{
    if (const auto known = m_verdicts.constFind(word); known != m_verdicts.constEnd())
        return *known;
    std::string bytes;
    // A word the encoding cannot hold counts as wrong without asking Hunspell, and that verdict is
    // kept too.
    const bool correct = encode(word, bytes) && m_hunspell->spell(bytes);
    if (m_verdicts.size() >= kVerdictsKept)
        m_verdicts.clear();
    m_verdicts.insert(word, correct);
    return correct;
}

QStringList SpellingDictionary::suggestions(const QString &word, int most)
{
    std::string bytes;
    if (!encode(word, bytes))
        return {};
    auto decoder = converterFor<QStringDecoder>(m_encoding);
    QStringList result;
    for (const std::string &suggestion : m_hunspell->suggest(bytes)) {
        if (result.size() == most)
            break;
        const QString decoded = decoder.decode(QByteArray::fromStdString(suggestion));
        // Two suggestions that decode alike count once towards `most`.
        if (!result.contains(decoded))
            result << decoded;
    }
    return result;
}
