#pragma once
// Text back into the bytes of an encoding, every character kept.

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>

namespace TextEncoding {

// Writes text given in runs as the bytes of an encoding, in pieces handed to `write` (which returns
// false when they could not be written). A character the encoding cannot hold (any outside
// Windows-1252 there, a lone surrogate in UTF-8) is written as a decimal character reference.
class Encoder
{
public:
    using Write = std::function<bool(QByteArrayView)>;
    Encoder(Encoding encoding, Write write);
    // A run of Windows-1252 bytes (see TextSink).
    bool windows1252(const char *bytes, qsizetype length);
    bool utf16(const char16_t *units, qsizetype length);
    // Writes what is still held; false if any write failed.
    bool finish();

private:
    bool put(char32_t character);
    bool reference(char32_t character);
    bool flush();
    bool room(qsizetype length);

    Encoding m_encoding;
    Write m_write;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    char16_t m_pendingHigh = 0; // a high surrogate whose low one may start the next run
    bool m_ok = true;
};

// The bytes of `text` in `encoding`, byte order mark included.
[[nodiscard]] QByteArray encode(Encoding encoding, QStringView text);

} // namespace TextEncoding
