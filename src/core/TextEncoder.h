#pragma once
// Text back into the bytes of an encoding, every character kept.

#include "core/TextEncoding.h"

#include "codec/BreakStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>

namespace TextEncoding {

// Writes text given in runs as the bytes of an encoding, in pieces handed to `write` (which returns
// false when they could not be written). A character the encoding cannot hold (any outside
// Windows-1252 there, a lone surrogate in UTF-8) is written as a decimal character reference.
// Each CR LF of the text is written as the break of `lineBreaks`; any other CR or LF as it is.
class Encoder
{
public:
    using Write = std::function<bool(QByteArrayView)>;
    Encoder(Encoding encoding, Write write, LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf);
    // A run of Windows-1252 bytes (see TextSink).
    bool windows1252(const char *bytes, qsizetype length);
    bool utf16(const char16_t *units, qsizetype length);
    // Writes what is still held; false if any write failed.
    bool finish();

private:
    // The runs themselves, breaks as they are.
    bool windows1252Run(const char *bytes, qsizetype length);
    bool utf16Run(const char16_t *units, qsizetype length);
    // Writes the units of a run line by line, each CR LF as the style's break, through `run`.
    template <typename Unit, typename Run>
    bool inStyle(const Unit *units, qsizetype length, Run &&run);
    bool lineBreak();

    bool put(char32_t character);
    bool reference(char32_t character);
    bool flush();
    bool room(qsizetype length);

    Encoding m_encoding;
    Write m_write;
    LineBreaks::Style m_lineBreaks;
    bool m_pendingCr = false; // a run ended in a CR whose LF may start the next
    QByteArray m_buffer;
    qsizetype m_used = 0;
    char16_t m_pendingHigh = 0; // a high surrogate whose low one may start the next run
    bool m_ok = true;
};

// The bytes of `text` in `encoding`, byte order mark included, each CR LF as `lineBreaks` has it.
[[nodiscard]] QByteArray encode(Encoding encoding, QStringView text,
                                LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf);

} // namespace TextEncoding
