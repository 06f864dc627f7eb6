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

Encoding firstGuess(QByteArrayView head, qsizetype size)
{
    if (const std::optional<Encoding> marked = encodingOfMark(head))
        return *marked;
    return size >= kPartedText && headIsNotUtf8(head) ? Encoding::Windows1252 : Encoding::Utf8;
}

Encoding validUtf8KeptAs(QByteArrayView head, bool multiByte)
{
    return multiByte || declaresUtf8(head) ? Encoding::Utf8 : Encoding::Windows1252;
}

} // namespace TextEncoding
