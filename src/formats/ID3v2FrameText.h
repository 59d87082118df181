#pragma once
// The frames the writer makes, a text frame and a comment frame, with their
// text encoded as the tag's version expects; and the two things the writer
// reads from a comment frame already in a tag: its language and whether its
// description is empty.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using ID3v2Language = std::array<std::uint8_t, 3>;

// The encoding byte for a text: 0 (ISO-8859-1) when every character fits it,
// else 1 (UTF-16 with byte-order mark) in 2.3 and 3 (UTF-8) in 2.4. The C1
// controls U+0080 to U+009F count as not fitting: they would read back as
// Windows-1252 letters in the program's own reader.
std::uint8_t ID3v2TextEncodingFor(std::uint8_t major, std::u32string_view text);

// text is UTF-8; a malformed byte becomes U+FFFD and U+0000 is left out (it
// would end the text). The frame is a whole frame, header included, for a
// 2.3 or 2.4 tag.
std::vector<std::uint8_t> MakeID3v2TextFrame(std::uint8_t major, std::string_view id, std::string_view text);
// COMM with the given language, an empty description and the text.
std::vector<std::uint8_t> MakeID3v2CommentFrame(std::uint8_t major, const ID3v2Language& language,
                                                std::string_view text);

struct ID3v2CommentKey {
  bool EmptyDescription = false;
  ID3v2Language Language{'e', 'n', 'g'};
};
// body as stored in a 2.3 or 2.4 tag; formatFlags: the frame's second flag
// byte (a 2.4 frame's unsynchronisation and data length are undone here).
// A body too short to hold a language counts as an empty description in
// English.
ID3v2CommentKey ReadID3v2CommentKey(std::span<const std::uint8_t> body, std::uint8_t formatFlags, std::uint8_t major);

// UTF-8 to code points, as MakeID3v2TextFrame takes it (NULs left out).
std::u32string DecodeUtf8ForID3v2(std::string_view text);
