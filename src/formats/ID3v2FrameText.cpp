/*
 * Builds whole ID3v2.3 and 2.4 text and comment frames from UTF-8 input, and reads the language
 * and description state back from an existing comment frame. Each maker first decodes the UTF-8
 * with NULs removed. ID3v2TextEncodingFor then picks the encoding byte, AppendText encodes the
 * text without a terminator, and Frame puts the ten-byte header in front. ReadID3v2CommentKey
 * stands apart: it undoes a 2.4 frame's data length and unsynchronisation before it reads the
 * body.
 */
#include "ID3v2FrameText.h"

#include <algorithm>
#include <string>

#include "ID3v2Layout.h"
#include "Utf8.h"

namespace {

// The range picks one to four bytes; U+00E9, for example, becomes 0xC3 0xA9.
void AppendUtf8(std::vector<std::uint8_t>& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16Le(std::vector<std::uint8_t>& out, char32_t c) {
  const auto unit = [&out](std::uint32_t u) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  if (c < 0x10000) {
    unit(c);
  } else {
    // Above U+FFFF a surrogate pair is written, so U+1F600 gives 0xD83D then 0xDE00, each unit low
    // byte first.
    unit(0xD800 + ((c - 0x10000) >> 10));
    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

// The text after the encoding byte (and, for a comment, after the language
// and the empty description with its terminator).
void AppendText(std::vector<std::uint8_t>& out, std::uint8_t encoding, std::u32string_view text) {
  if (encoding == 1) {
    out.insert(out.end(), {0xFF, 0xFE});
    for (char32_t c : text) AppendUtf16Le(out, c);
  } else if (encoding == 3) {
    for (char32_t c : text) AppendUtf8(out, c);
  } else {
    // The makers here only choose encoding 0 when every code point is at most 0xFF, so the cast
    // keeps each character whole.
    for (char32_t c : text) out.push_back(static_cast<std::uint8_t>(c));
  }
}

std::vector<std::uint8_t> Frame(std::uint8_t major, std::string_view id, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> frame(id.begin(), id.end());
  const auto size = static_cast<std::uint32_t>(body.size());
  // Pads the id out to ten bytes, which leaves the size and both flag bytes zero until the size is
  // set below.
  frame.resize(10, 0);
  if (major == 4) {
    // A 2.4 size uses 7 bits per byte, so a 200-byte body is stored as 00 00 01 48.
    PutSyncSafe(std::span(frame).subspan<4, 4>(), size & kID3v2MaxBodySize);
  } else {
    // A 2.3 size is plain big-endian, so 200 is stored as 00 00 00 C8.
    for (std::size_t i = 0; i < 4; ++i) frame[4 + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
  }
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

}  // namespace

std::u32string DecodeUtf8ForID3v2(std::string_view text) {
  std::u32string out = DecodeUtf8(text);
  std::erase(out, U'\0');  // a NUL would end the frame's text early
  return out;
}

std::uint8_t ID3v2TextEncodingFor(std::uint8_t major, std::u32string_view text) {
  for (char32_t c : text)
    if (c > 0xFF || (c >= 0x80 && c <= 0x9F)) return major == 4 ? 3 : 1;
  return 0;
}

std::vector<std::uint8_t> MakeID3v2TextFrame(std::uint8_t major, std::string_view id, std::string_view text) {
  const std::u32string chars = DecodeUtf8ForID3v2(text);
  const std::uint8_t encoding = ID3v2TextEncodingFor(major, chars);
  // The encoding byte comes first and the encoded text follows, with no terminator after it.
  std::vector<std::uint8_t> body{encoding};
  AppendText(body, encoding, chars);
  return Frame(major, id, body);
}

std::vector<std::uint8_t> MakeID3v2CommentFrame(std::uint8_t major, const ID3v2Language& language,
                                                std::string_view text) {
  const std::u32string chars = DecodeUtf8ForID3v2(text);
  const std::uint8_t encoding = ID3v2TextEncodingFor(major, chars);
  std::vector<std::uint8_t> body{encoding};
  body.insert(body.end(), language.begin(), language.end());
  // The empty description: its own byte-order mark in UTF-16, as every
  // string of that encoding has one, then the terminator.
  if (encoding == 1)
    body.insert(body.end(), {0xFF, 0xFE, 0, 0});
  else
    body.push_back(0);
  AppendText(body, encoding, chars);
  return Frame(major, "COMM", body);
}

ID3v2CommentKey ReadID3v2CommentKey(std::span<const std::uint8_t> body, std::uint8_t formatFlags, std::uint8_t major) {
  std::vector<std::uint8_t> plain;
  if (major == 4) {
    // With the data-length flag set, the first four bytes hold a size and are skipped; a shorter
    // body becomes empty and then reads as an empty description.
    if ((formatFlags & 0x01) != 0) body = body.size() >= 4 ? body.subspan(4) : std::span<const std::uint8_t>();
    if ((formatFlags & 0x02) != 0) {
      // Unsynchronisation put a zero after every 0xFF; take them out again.
      plain.reserve(body.size());
      for (std::size_t i = 0; i < body.size(); ++i) {
        plain.push_back(body[i]);
        if (body[i] == 0xFF && i + 1 < body.size() && body[i + 1] == 0) ++i;
      }
      // plain lives until the function returns, so body can safely point into it from here on.
      body = plain;
    }
  }
  ID3v2CommentKey key;
  if (body.size() < 4) {
    key.EmptyDescription = true;
    return key;
  }
  // The body holds the encoding byte, then three language bytes, then the description.
  std::copy(body.begin() + 1, body.begin() + 4, key.Language.begin());
  const std::uint8_t encoding = body[0];
  auto rest = body.subspan(4);
  if (encoding == 0 || encoding == 3) {
    // A single-byte encoding ends its description at the first NUL, and a body that stops right
    // after the language also counts as empty.
    key.EmptyDescription = rest.empty() || rest[0] == 0;
  } else if (encoding == 1 || encoding == 2) {
    if (encoding == 1 && rest.size() >= 2 &&
        ((rest[0] == 0xFF && rest[1] == 0xFE) || (rest[0] == 0xFE && rest[1] == 0xFF)))
      rest = rest.subspan(2);
    // UTF-16 needs a two-byte NUL, so after a BOM in either byte order FF FE 00 00 reads as empty.
    // An encoding byte above 3 leaves EmptyDescription false.
    key.EmptyDescription = rest.size() < 2 || (rest[0] == 0 && rest[1] == 0);
  }
  return key;
}
