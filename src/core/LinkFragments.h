#pragma once
// The anchor elements of the link dialogs, joined verbatim from the users' fields.

#include <QString>
#include <optional>

// <a href="address">text</a>
[[nodiscard]] QString hyperlinkFragment(const QString &address, const QString &text);

// A link to a named place in the page; the "#" is always added, even to a name that has one.
[[nodiscard]] QString anchorLinkFragment(const QString &anchor, const QString &text);

// The start tag that names a place; nothing for an empty name.
[[nodiscard]] std::optional<QString> anchorNameFragment(const QString &name);

[[nodiscard]] QString emailFragment(const QString &address, const QString &text);

// A link to an FTP server for anonymous access; nothing for an empty host. The scheme is always
// added, even to a host typed with its own.
[[nodiscard]] std::optional<QString> anonymousFtpFragment(const QString &host, const QString &text);

// A link that carries the login and password in its address; nothing unless host, login and
// password are all given (the link text may be empty).
[[nodiscard]] std::optional<QString> passwordFtpFragment(const QString &host, const QString &login,
                                                         const QString &password, const QString &text);
