#pragma once
// File names as the file system holds them: bytes, usually UTF-8 but not always. Qt reads a byte
// that is not UTF-8 as U+FFFD and cannot give it back; here each such byte becomes one of the lone
// surrogates U+DC80 to U+DCFF, which no UTF-8 decodes to, and back again, so that a file named
// `caf\xe9.html` is opened and saved under its own name.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace FileNames {

// The name's characters: UTF-8 decoded, each byte outside a valid sequence kept as U+DC00 + byte.
[[nodiscard]] QString decode(QByteArrayView bytes);
// The name's bytes: UTF-8, each lone U+DC80 to U+DCFF the byte it stands for.
[[nodiscard]] QByteArray encode(const QString &name);
// Whether Qt's own file classes can spell the name (it holds no byte kept by decode).
[[nodiscard]] bool spelledByQt(const QString &name);
// `path` made absolute against the working folder and cleaned of "." and "..", by its characters
// alone: QFileInfo would lose the bytes decode kept.
[[nodiscard]] QString absolutePath(const QString &path);

} // namespace FileNames
