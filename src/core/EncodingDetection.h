#pragma once
// Which encoding a file's bytes show, from its first bytes alone (its head): a byte order mark, a
// `<meta>` declaration, bytes that cannot be UTF-8.

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>

namespace TextEncoding {

// How much of a file's head detection looks at, and how far into it a declaration may start.
inline constexpr qsizetype kDeclarationReach = 1024;
inline constexpr qsizetype kHeadLength = 2 * kDeclarationReach;

// The encoding that the byte order mark at the start of `head` names, if there is one.
[[nodiscard]] std::optional<Encoding> encodingOfMark(QByteArrayView head);

// The length of the mark of `encoding`'s family at the start of `head`, if it is there (a mark is
// no part of the text); 0 for Windows-1252.
[[nodiscard]] qsizetype markLength(Encoding encoding, QByteArrayView head);

// Whether the first declaration of a known encoding in a `<meta>` tag that starts in the first 1,024
// bytes names UTF-8 (see declaredEncoding).
[[nodiscard]] bool declaresUtf8(QByteArrayView head);

// Whether the head is already no UTF-8 up to the text's end (a NUL); a sequence cut at its end may
// still be whole in the file.
[[nodiscard]] bool headIsNotUtf8(QByteArrayView head);

// The fewest bytes a head without a mark must have to be taken for UTF-16.
inline constexpr qsizetype kUnmarkedUtf16Least = 16;

// UTF-16 without a mark, in the order its head shows, when a file of `size` bytes (an even number;
// below 0 when not known)
// has at least kUnmarkedUtf16Least bytes and every 16-bit unit of its head is U+0001 to U+00FF.
[[nodiscard]] std::optional<Encoding> unmarkedUtf16(QByteArrayView head, qsizetype size);

// The encoding a file of `size` bytes is read in first when none is forced: its mark's; UTF-16
// without a mark where unmarkedUtf16 finds it; else
// UTF-8, save for a large file (kPartedText) whose head is already no UTF-8, read in Windows-1252 at
// once rather than in UTF-8 up to there and then again (a small one is read again in no time).
[[nodiscard]] Encoding firstGuess(QByteArrayView head, qsizetype size);

// What an unmarked file that read as valid UTF-8 is kept as: UTF-8 when it holds a multi-byte
// sequence or its head declares UTF-8; else Windows-1252, as plain ASCII always was.
[[nodiscard]] Encoding validUtf8KeptAs(QByteArrayView head, bool multiByte);

// Where a file read in Windows-1252 because it is no valid UTF-8 still looks like UTF-8 that a few
// stray bytes spoil: how many bytes are no part of a valid sequence, and where the first of them is.
struct DamagedUtf8
{
    qsizetype invalidBytes = 0;
    qsizetype line = 1;   // from 1, every CR LF, lone CR and lone LF ending one
    qsizetype column = 1; // from 1, one a byte, as Windows-1252 reads them
    qsizetype position = 0; // in the text read in Windows-1252, whose breaks are all CR LF
};

// The UTF-8 of a file's bytes, taken piece by piece up to the text's end (a NUL): the valid
// multi-byte sequences, the bytes that belong to none (a cut sequence counts each byte it has) and
// where the first of those stands.
class Utf8Survey
{
public:
    // The bytes look like UTF-8 when at most this many are invalid...
    static constexpr qsizetype kMostInvalid = 256;
    // ...and there are this many valid multi-byte sequences for each invalid byte: text in a
    // single-byte encoding has a letter that starts no sequence, or one that the next byte cuts,
    // for almost every letter beyond ASCII, and hardly ever a whole sequence.
    static constexpr qsizetype kSequencesPerInvalid = 4;

    void take(QByteArrayView piece);
    // At the end of the bytes: a sequence left cut is invalid.
    void finish();
    // Whether more bytes could still make them look like UTF-8 (too many are invalid already, or
    // the text has ended).
    [[nodiscard]] bool settled() const { return m_ended || m_invalid > kMostInvalid; }
    // The damage of bytes that look like UTF-8 with a few invalid ones; nothing for bytes that are
    // valid, or too far from UTF-8 to be taken for it.
    [[nodiscard]] std::optional<DamagedUtf8> damage() const;

    [[nodiscard]] qsizetype sequences() const { return m_sequences; }
    [[nodiscard]] qsizetype invalidBytes() const { return m_invalid; }

private:
    // Takes the next character or sequence of the `available` bytes at `bytes`: `used` says how
    // many bytes it took, 0 when they end before it can tell (and `final` does not say they end).
    void step(const uchar *bytes, qsizetype available, bool final, qsizetype &used);
    void invalid(const uchar *bytes, qsizetype count);
    void advance(const uchar *bytes, qsizetype count);

    std::array<uchar, 4> m_carry = {};
    qsizetype m_carried = 0;
    qsizetype m_sequences = 0;
    qsizetype m_invalid = 0;
    bool m_ended = false;
    // Where the bytes taken so far end, until the first invalid byte is found; then where it is.
    bool m_found = false;
    bool m_afterCr = false;
    DamagedUtf8 m_at;
    DamagedUtf8 m_first;
};

// How many pages of a folder, and how much of each, tell the encoding of a page of plain ASCII
// without a declaration there.
inline constexpr int kFolderPagesLooked = 50;
inline constexpr qsizetype kFolderHeadLength = 4096;

// What the first bytes of a page (up to kFolderHeadLength) show of the encoding it was written in,
// by the same rules as reading: a mark, UTF-8's multi-byte sequences, bytes that are no UTF-8,
// a declaration; nothing for plain ASCII without a declaration, which shows none.
[[nodiscard]] std::optional<Encoding> encodingShownBy(QByteArrayView head);

// The encoding that most of the pages whose heads are given show, as a page of plain ASCII takes
// it: UTF-8 (a mark is no part of such a page) or Windows-1252; nothing when no page shows one or
// as many show each.
[[nodiscard]] std::optional<Encoding> encodingMostShown(const QList<QByteArray> &heads);

// The survey of all of `bytes` (see Utf8Survey).
[[nodiscard]] std::optional<DamagedUtf8> damagedUtf8(QByteArrayView bytes);

} // namespace TextEncoding
