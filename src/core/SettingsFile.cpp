/*
 * Keeps a fixed list of keys as text in an INI file and hands them out as typed values. read()
 * checks the raw bytes, then each listed key found, and fills m_values only when everything
 * passes, so one bad value leaves the map empty. The typed setters format their value and meet in
 * set(), which updates m_values first and the file second. m_damaged joins the two sides: read()
 * raises it, and set() then rewrites the whole file instead of one key until a write succeeds.
 */
#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace {

// parsePlace splits on these single spaces, so the two must change together: x 10, y 20, 300 wide
// and 200 high is "10 20 300 200".
QString placeText(const QRect &place)
{
    return QStringLiteral("%1 %2 %3 %4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

std::optional<QRect> parsePlace(const QString &text)
{
    // Empty parts are kept, so a doubled or trailing space makes a fifth part and the text is
    // refused.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<int> parseNumber(const QVariant &text)
{
    // QSettings reads every INI value as text; a list ("1,2") is no number.
    if (text.typeId() != QMetaType::QString)
        return std::nullopt;
    // toInt also reports failure for text beyond the range of int, so "99999999999" gives no
    // number.
    bool ok = false;
    const int number = text.toString().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

namespace Settings {

QString defaultPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/orvelhtml/orvelhtml.conf");
}

bool makesSense(const Key &key, const QVariant &text)
{
    if (text.typeId() != QMetaType::QString)
        return false;
    switch (key.kind) {
    case Key::Kind::Flag:
        return text.toString() == QLatin1String("true") || text.toString() == QLatin1String("false");
    case Key::Kind::Number: {
        const std::optional<int> number = parseNumber(text);
        // Both bounds are allowed; a key left with the default bounds takes 0 alone.
        return number && *number >= key.lowest && *number <= key.highest;
    }
    case Key::Kind::Place:
        return parsePlace(text.toString()).has_value();
    }
    return false;
}

bool isIniText(const QByteArray &bytes)
{
    // A NUL is valid UTF-8, so the decoder below would let it through.
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens in this conversion to QString, so hasError() has an answer only
    // afterwards.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        // Trimming also drops the CR of a CR LF break.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // "abc" gives -1 and "=5" gives 0, both refused; "a=" passes here.
        if (equals <= 0 || line.left(equals).trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace Settings

SettingsFile::SettingsFile(QString path, std::vector<Settings::Key> keys)
    : m_path(std::move(path)), m_keys(std::move(keys))
{
}

SettingsFile::Reading SettingsFile::read()
{
    m_values.clear();
    m_damaged = false;
    const QFileInfo info(m_path);
    // exists() follows links, so a link to nothing is told apart here: it ends as Damaged, not
    // Missing.
    if (!info.exists() && !info.isSymLink())
        return Reading::Missing;

    QFile file(m_path);
    bool sound = info.isFile() && file.open(QIODevice::ReadOnly);
    // readAll() returns whatever it got, so a read that broke off shows only in error(), asked
    // after it.
    sound = sound && Settings::isIniText(file.readAll()) && file.error() == QFileDevice::NoError;
    std::map<QString, QVariant> values;
    if (sound) {
        const QSettings settings(m_path, QSettings::IniFormat);
        sound = settings.status() == QSettings::NoError;
        for (const Settings::Key &key : m_keys) {
            // A key not in the file is no damage. The test of `sound` must stay: without it a good
            // value after a bad one would set it back to true.
            if (!sound || !settings.contains(key.name))
                continue;
            const QVariant value = settings.value(key.name);
            sound = Settings::makesSense(key, value);
            values[key.name] = value;
        }
    }
    if (!sound) {
        m_damaged = true;
        return Reading::Damaged;
    }
    m_values = std::move(values);
    return Reading::Read;
}

bool SettingsFile::flag(const QString &key) const
{
    const auto found = m_values.find(key);
    return found != m_values.end() && found->second.toString() == QLatin1String("true");
}

std::optional<int> SettingsFile::number(const QString &key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::nullopt : parseNumber(found->second);
}

std::optional<QRect> SettingsFile::place(const QString &key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::nullopt : parsePlace(found->second.toString());
}

SettingsFile::Writing SettingsFile::setFlag(const QString &key, bool value)
{
    return set(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

SettingsFile::Writing SettingsFile::setNumber(const QString &key, int value)
{
    return set(key, QString::number(value));
}

SettingsFile::Writing SettingsFile::setPlace(const QString &key, const QRect &value)
{
    return set(key, placeText(value));
}

const Settings::Key *SettingsFile::keyNamed(const QString &name) const
{
    for (const Settings::Key &key : m_keys) {
        if (key.name == name)
            return &key;
    }
    return nullptr;
}

SettingsFile::Writing SettingsFile::set(const QString &key, const QVariant &value)
{
    // Callers must pass a listed key and a value that makes sense for it, as the next read() would
    // otherwise call the whole file damaged. The check is gone where QT_NO_DEBUG is defined.
    Q_ASSERT_X(keyNamed(key) && Settings::makesSense(*keyNamed(key), value), "SettingsFile::set",
               qPrintable(key));
    const auto held = m_values.find(key);
    if (held != m_values.end() && held->second == value)
        return Writing::Unchanged;
    // Held before the write, because the rewrite of a damaged file takes this value from m_values
    // too.
    m_values[key] = value;

    // The folder may be missing; QSettings makes no folder of its own.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The nonsense goes: the file is written anew with the values this run holds (QSettings
    // would merge them with what it could make of the old file).
    if (m_damaged)
        QFile::remove(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    if (m_damaged) {
        for (const auto &[name, each] : m_values)
            settings.setValue(name, each);
    } else {
        settings.setValue(key, value);
    }
    // setValue() only queues the change; sync() writes it now, so that status() tells how this
    // write went.
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        m_damaged = false;
        return Writing::Written;
    }
    // Nothing sets the flag back, not even a good write: failure, success, failure gives Failed,
    // Written, FailedAgain.
    const bool again = m_failedBefore;
    m_failedBefore = true;
    return again ? Writing::FailedAgain : Writing::Failed;
}
