#include "core/EncodingDetection.h"

#include "codec/Utf8.h"
#include "core/EncodingDeclaration.h"

namespace TextEncoding {

std::optional<Encoding> encodingOfMark(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    if (head.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return std::nullopt;
}

qsizetype markLength(Encoding encoding, QByteArrayView head)
{
    switch (encoding) {
    case Encoding::Windows1252: return 0;
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    case Encoding::Utf16LE: return head.startsWith("\xFF\xFE") ? 2 : 0;
    case Encoding::Utf16BE: return head.startsWith("\xFE\xFF") ? 2 : 0;
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark: return 0;
    }
    return 0;
}

bool declaresUtf8(QByteArrayView head)
{
    return declaredEncoding(head.first(qMin(head.size(), kHeadLength)), kDeclarationReach) == Encoding::Utf8;
}

bool headIsNotUtf8(QByteArrayView head)
{
    Utf8::Sequence sequence;
    for (const char c : head) {
        const uchar byte = uchar(c);
        if (sequence.pending()) {
            if (sequence.next(byte) == Utf8::Sequence::Step::Invalid)
                return true;
        } else if (byte == 0) {
            return false;
        } else if (byte >= 0x80 && sequence.start(byte) == Utf8::Sequence::Step::Invalid) {
            return true;
        }
    }
    return false;
}

std::optional<Encoding> unmarkedUtf16(QByteArrayView head, qsizetype size)
{
    // Text of Latin letters has a zero as every other byte and none other; Windows-1252 and UTF-8
    // text has no zero at all.
    const qsizetype length = qMin(head.size(), kHeadLength) & ~qsizetype(1);
    if ((size >= 0 && size % 2 != 0) || length < kUnmarkedUtf16Least)
        return std::nullopt;
    const auto every = [&](int zero) {
        for (qsizetype i = 0; i < length; i += 2) {
            if (head[i + zero] != 0 || head[i + 1 - zero] == 0)
                return false;
        }
        return true;
    };
    if (every(1))
        return Encoding::Utf16LENoMark;
    if (every(0))
        return Encoding::Utf16BENoMark;
    return std::nullopt;
}

Encoding firstGuess(QByteArrayView head, qsizetype size)
{
    if (const std::optional<Encoding> marked = encodingOfMark(head))
        return *marked;
    if (const std::optional<Encoding> unmarked = unmarkedUtf16(head, size))
        return *unmarked;
    return size >= kPartedText && headIsNotUtf8(head) ? Encoding::Windows1252 : Encoding::Utf8;
}

Encoding validUtf8KeptAs(QByteArrayView head, bool multiByte)
{
    return multiByte || declaresUtf8(head) ? Encoding::Utf8 : Encoding::Windows1252;
}

} // namespace TextEncoding
