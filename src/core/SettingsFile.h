#pragma once
// The user's choices kept between runs in one INI file: read once at start, written only when a
// choice changes. A file that cannot be read, is no INI file or holds a value that makes no sense
// for its key is damaged: its choices count as never made.

#include <QRect>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace Settings {

// $XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf, or ~/.config/orvelhtml/orvelhtml.conf when that is
// unset or not absolute.
[[nodiscard]] QString defaultPath();

// A key the file may hold and the kind of value that makes sense for it.
struct Key
{
    enum class Kind {
        Flag,   // true or false
        Number, // a whole number from `lowest` to `highest`
        Place,  // a rectangle "x y width height" of a positive size
    };
    QString name; // "Group/Name"
    Kind kind = Kind::Flag;
    int lowest = 0;
    int highest = 0;
};

// Whether `text`, a value as QSettings reads it, makes sense for `key`.
[[nodiscard]] bool makesSense(const Key &key, const QVariant &text);
// Whether `bytes` are an INI file: UTF-8 lines that are blank, comments, [groups] or key=value.
[[nodiscard]] bool isIniText(const QByteArray &bytes);

} // namespace Settings

class SettingsFile
{
public:
    enum class Reading {
        Missing, // no file: every choice is the default
        Read,
        Damaged, // unreadable or nonsense: every choice is the default
    };
    enum class Writing {
        Unchanged,   // the value was the one held already: nothing written
        Written,
        Failed,      // the file could not be written, for the first time in this object's life
        FailedAgain, // it could not be written, and an earlier write failed too
    };

    // The file at `path`, holding the values of `keys`; nothing is read yet.
    SettingsFile(QString path, std::vector<Settings::Key> keys);

    [[nodiscard]] const QString &path() const { return m_path; }
    // Reads the file's values, forgetting those held before.
    Reading read();

    // The values held: the file's, or the last set in this run, which hold even when the file
    // could not be written.
    [[nodiscard]] bool flag(const QString &key) const;
    [[nodiscard]] std::optional<int> number(const QString &key) const;
    [[nodiscard]] std::optional<QRect> place(const QString &key) const;

    // Holds `value` for `key` and writes it, beside what the file holds now (another instance may
    // have written since), unless it was the value held.
    Writing setFlag(const QString &key, bool value);
    Writing setNumber(const QString &key, int value);
    Writing setPlace(const QString &key, const QRect &value);

private:
    Writing set(const QString &key, const QVariant &value);
    [[nodiscard]] const Settings::Key *keyNamed(const QString &name) const;

    const QString m_path;
    const std::vector<Settings::Key> m_keys;
    std::map<QString, QVariant> m_values; // as written to the file
    bool m_damaged = false;               // the next write replaces the whole file
    bool m_failedBefore = false;
};
