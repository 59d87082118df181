// The ID3v2 editor on tags built from bytes: which frames it replaces,
// removes, adds and where, how it encodes text, what it makes of 2.2 tags,
// extended headers and footers, and that no byte sequence makes it misbehave
// or give a tag that does not parse again.
#include <QtTest>

#include <span>

#include "Fixtures.h"
#include "formats/FileSource.h"
#include "formats/ID3v2.h"
#include "formats/ID3v2Editor.h"
#include "formats/ID3v2FrameText.h"
#include "formats/ID3v2Layout.h"

using Fx::Bytes;

// Registering both types lets QTest columns and QFETCH carry raw tag bytes and edit values as row
// data.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(ID3v2Values)

namespace QTest {
// With this specialisation a failed QCOMPARE on Bytes prints both sides as space-separated hex.
// QTest frees the qstrdup copy.
template <>
char* toString(const Bytes& b) {
  return qstrdup(QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())).toHex(' '));
}
}  // namespace QTest

namespace {

// Writes the low width bytes of n, most significant first, and drops any higher bits. Be(6, 4)
// gives 00 00 00 06, and Be(0x1234, 3) gives 00 12 34.
Bytes Be(std::uint32_t n, int width) {
  Bytes b;
  for (int i = width - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  return b;
}

// A whole frame: 2.2 (3-letter id, 3-byte size), 2.3 (plain size) or 2.4
// (7-bit size), with its second flag byte.
Bytes F(int major, const std::string& id, const Bytes& body, std::uint8_t formatFlags = 0) {
  // The size field counts only the body, never the frame header itself.
  const auto n = static_cast<std::uint32_t>(body.size());
  // 2.2 frames have no flag bytes. A 4-byte body gives a 6-byte header ending 00 00 04, so the
  // frame is 10 bytes in all.
  if (major == 2) return Fx::Cat({Fx::Text(id), Be(n, 3), body});
  // The first flag byte is always zero here. formatFlags goes in the second byte, which is where
  // unsynchronisation, data length and compression are set below.
  return Fx::Cat({Fx::Text(id), major == 4 ? Fx::SyncSafe(n) : Be(n, 4), Bytes{0, formatFlags}, body});
}

// Concatenates the frames in order. It builds the tag body and also measures the frame bytes for
// Padded.
Bytes Joined(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Header (revision 0), an extended header as given, the frames, padding and,
// when asked, the footer.
Bytes Tag(int major, const std::vector<Bytes>& frames, std::size_t padding, std::uint8_t flags = 0,
          const Bytes& extended = {}, bool footer = false) {
  // The header size counts the extended header, frames and padding, but not the header itself or a
  // footer.
  Bytes body = Fx::Cat({extended, Joined(frames), Bytes(padding, 0)});
  // The tag size is sync-safe in every version, 2.2 and 2.3 included.
  const Bytes size = Fx::SyncSafe(static_cast<std::uint32_t>(body.size()));
  // The ten header bytes are the signature, the major version, revision 0, the flags and the size.
  const Bytes head = Fx::Cat({Fx::Text("ID3"), Bytes{static_cast<std::uint8_t>(major), 0, flags}, size});
  Bytes tag = Fx::Cat({head, body});
  // The footer repeats the header after its three id bytes, so version, flags and size match and
  // only the identifier differs.
  if (footer) tag = Fx::Cat({tag, Fx::Text("3DI"), Bytes(head.begin() + 3, head.end())});
  return tag;
}
// The tag of the given length holding the frames, the rest padding.
Bytes Padded(int major, const std::vector<Bytes>& frames, std::size_t total, std::uint8_t flags = 0) {
  // total includes the 10-byte header and must be at least 10 plus the frame bytes. A total of 100
  // with 30 bytes of frames leaves 60 of padding. Rows pass tag.size() to say the edited tag keeps
  // the input's length.
  return Tag(major, frames, total - 10 - Joined(frames).size(), flags);
}

Bytes L(const std::string& s) { return Fx::TextContent(s, 0); }
// Layout is the encoding byte, three language letters, the description, its terminator and then
// the text. The terminator is two zero bytes for encoding 1 and one otherwise.
Bytes Comm(std::uint8_t enc, const std::string& lang, const Bytes& desc, const Bytes& text) {
  return Fx::Cat({Bytes{enc}, Fx::Text(lang), desc, enc == 1 ? Bytes{0, 0} : Bytes{0}, text});
}

// The picture's contents do not matter. The frame only has to come through byte for byte.
Bytes PictureBody() { return Fx::Cat({Bytes{0}, Fx::Text("image/png"), Bytes{0, 3, 0}, Bytes(200, 0x89)}); }
// The private body ends in non-text bytes, so any re-encoding of it would show.
Bytes Private() { return Fx::Cat({Fx::Text("owner@example.com"), Bytes{0, 1, 2, 3, 0xFF}}); }

// Only Title is set. The rows show that fields left at their default leave their frames alone.
ID3v2Values Title(const std::string& t) {
  ID3v2Values v;
  v.Title = t;
  return v;
}

}  // namespace

class TestID3v2Writer : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives an input tag, the values, the exact expected bytes, whether the tag kept its
  // length and whether it was converted from 2.2.
  void edit_data();
  void edit();
  void textFrames_data();
  void textFrames();
  void prefixesAndCorruptBytes();
};

void TestID3v2Writer::edit_data() {
  QTest::addColumn<Bytes>("tag");
  QTest::addColumn<ID3v2Values>("values");
  QTest::addColumn<Bytes>("expected");
  QTest::addColumn<bool>("sameSize");
  QTest::addColumn<bool>("converted");

  // These frames are built once and reused in input and expected, so unchanged frames are compared
  // byte for byte.
  const Bytes apic3 = F(3, "APIC", PictureBody());
  const Bytes priv3 = F(3, "PRIV", Private());
  const Bytes unknown3 = F(3, "XYZW", Bytes{9, 8, 7, 0, 0xFF});
  const Bytes txxx3 =
      F(3, "TXXX", Fx::Cat({Bytes{0}, Fx::Text("REPLAYGAIN_TRACK_GAIN"), Bytes{0}, Fx::Text("-6.5 dB")}));
  // Most rows keep their size and start from 2.3 or 2.4, hence the defaults.
  const auto row = [](const char* name, const Bytes& tag, const ID3v2Values& values, const Bytes& expected,
                      bool sameSize = true, bool converted = false) {
    QTest::newRow(name) << tag << values << expected << sameSize << converted;
  };

  {
    const Bytes tag = Tag(3, {F(3, "TPE1", L("A")), apic3, F(3, "TIT2", L("Old")), priv3, unknown3}, 100);
    // "Ny" is one byte shorter than "Old", so the tag keeps its 110 bytes and the padding grows
    // from 100 to 101.
    row("2.3 title in place, every other frame as it was", tag, Title("Ny"),
        Padded(3, {F(3, "TPE1", L("A")), apic3, F(3, "TIT2", L("Ny")), priv3, unknown3}, tag.size()));
  }
  {
    const Bytes apic4 = F(4, "APIC", PictureBody());
    const Bytes tag = Tag(4, {apic4, F(4, "TIT2", L("Old"))}, 30);
    // The title body grows from 4 to 151 bytes, 147 more than the 30 of padding. The tag is
    // therefore rebuilt with 1024 bytes of padding, and the 151 needs a second sync-safe size
    // byte.
    row("2.4 title in place with a 7-bit size", tag, Title(std::string(150, 'x')),
        Tag(4, {apic4, F(4, "TIT2", L(std::string(150, 'x')))}, 1024), false);
  }
  {
    const Bytes tag = Tag(3, {apic3, txxx3}, 300);
    ID3v2Values all;
    all.Title = "T";
    all.Artist = "A";
    all.Album = "B";
    all.Year = "1999";
    all.Track = "3/12";
    all.Genre = "Rock";
    all.Comment = "C";
    // The seven new frames go ahead of the existing APIC and TXXX. The comment gets language "eng"
    // and an empty description.
    row("new frames in front, in a fixed order", tag, all,
        Padded(3,
               {F(3, "TIT2", L("T")), F(3, "TPE1", L("A")), F(3, "TALB", L("B")), F(3, "TYER", L("1999")),
                F(3, "TRCK", L("3/12")), F(3, "TCON", L("Rock")), F(3, "COMM", Comm(0, "eng", {}, Fx::Text("C"))),
                apic3, txxx3},
               tag.size()));
  }
  {
    ID3v2Values year;
    year.Year = "1999";
    const Bytes v3 = Tag(3, {F(3, "TDRC", L("2001-05-06")), F(3, "TPE1", L("a")), F(3, "TYER", L("2001"))}, 20);
    // TYER lands in the first frame's place, where TDRC was, and the later TYER goes.
    row("2.3 year in TYER, a TDRC removed", v3, year,
        Padded(3, {F(3, "TYER", L("1999")), F(3, "TPE1", L("a"))}, v3.size()));
    const Bytes v4 = Tag(4, {F(4, "TYER", L("2001")), F(4, "TIT2", L("x"))}, 20);
    // In 2.4 the year goes into TDRC, built with the 2.4 size.
    row("2.4 year in TDRC, a TYER removed", v4, year,
        Padded(4, {F(4, "TDRC", L("1999")), F(4, "TIT2", L("x"))}, v4.size()));
  }
  {
    const Bytes tag = Tag(3, {F(3, "TIT2", L("a")), F(3, "TPE1", L("b")), F(3, "TIT2", L("c"))}, 10);
    // Both TIT2 frames go and the ten bytes of padding absorb them, since the total is unchanged.
    row("empty text removes every frame of its kind", tag, Title(""), Padded(3, {F(3, "TPE1", L("b"))}, tag.size()));
    row("repeated frames become one, in the first's place", tag, Title("x"),
        Padded(3, {F(3, "TIT2", L("x")), F(3, "TPE1", L("b"))}, tag.size()));
  }
  {
    const Bytes described = F(3, "COMM", Comm(0, "eng", Fx::Text("iTunNORM"), Fx::Text(" 0000094E")));
    const Bytes tag = Tag(3,
                          {F(3, "COMM", Comm(0, "swe", {}, Fx::Text("old"))), F(3, "TPE1", L("a")), described,
                           F(3, "COMM", Comm(0, "eng", {}, Fx::Text("dup"))), F(3, "TALB", L("b"))},
                          10);
    ID3v2Values comment;
    comment.Comment = "ny";
    // The new comment takes "swe" from the first undescribed COMM. It sits between the described
    // one and TALB, where "dup" was.
    row("comment: first one's language, in the last COMM's place, described ones kept", tag, comment,
        Padded(
            3,
            {F(3, "TPE1", L("a")), described, F(3, "COMM", Comm(0, "swe", {}, Fx::Text("ny"))), F(3, "TALB", L("b"))},
            tag.size()));
    comment.Comment = "";
    row("empty comment removes only comments without a description", tag, comment,
        Padded(3, {F(3, "TPE1", L("a")), described, F(3, "TALB", L("b"))}, tag.size()));
  }
  {
    // As id3lib writes it: the ID3v1 comment copied into a described COMM at the end.
    const Bytes v1copy = F(3, "COMM", Comm(0, "eng", Fx::Text("ID3v1 Comment"), Fx::Text("old")));
    const Bytes tag =
        Tag(3, {F(3, "COMM", Comm(1, "eng", {}, Fx::Utf16LE(u"old", false))), F(3, "TIT2", L("t")), v1copy}, 10);
    ID3v2Values comment;
    comment.Comment = "ny";
    // Here the only undescribed COMM is the first frame, yet the new one goes after the described
    // COMM at the end. It is written in encoding 0 although the old one used UTF-16.
    row("comment after a described COMM at the end", tag, comment,
        Padded(3, {F(3, "TIT2", L("t")), v1copy, F(3, "COMM", Comm(0, "eng", {}, Fx::Text("ny")))}, tag.size()));
  }
  {
    const Bytes tag = Tag(3, {apic3, F(3, "TIT2", L("t")), priv3}, 40);
    // Empty values must give back the input exactly, padding included.
    row("no values: the same bytes", tag, ID3v2Values{}, tag);
  }
  // Padding 0 and five more title bytes force the rebuild with 1024 bytes of padding.
  row("grows by 1 KiB of padding when the frames do not fit", Tag(3, {F(3, "TIT2", L("a"))}, 0), Title("longer"),
      Tag(3, {F(3, "TIT2", L("longer"))}, 1024), false);
  // Five bytes of growth against five of padding still fit, leaving padding 0 and the size
  // unchanged.
  row("fills the padding exactly", Tag(3, {F(3, "TIT2", L("a"))}, 5), Title("abcdef"),
      Tag(3, {F(3, "TIT2", L("abcdef"))}, 0));
  {
    // This is a 10-byte 2.3 extended header, flagged by 0x40. The expected tag has neither the
    // flag nor the header, and its bytes become padding at the same total length.
    const Bytes extended = Fx::Cat({Be(6, 4), Bytes{0, 0}, Be(20, 4)});
    const Bytes tag = Tag(3, {F(3, "TIT2", L("a"))}, 20, 0x40, extended);
    ID3v2Values artist;
    artist.Artist = "b";
    row("2.3 extended header left out", tag, artist,
        Padded(3, {F(3, "TPE1", L("b")), F(3, "TIT2", L("a"))}, tag.size()));
  }
  {
    // The 2.4 extended header is 12 bytes by its own size field. The title keeps its length, so
    // those 12 bytes become padding.
    const Bytes extended = Fx::Cat({Fx::SyncSafe(12), Bytes{1, 0x20, 5, 1, 2, 3, 4, 5}});
    const Bytes tag = Tag(4, {F(4, "TIT2", L("a"))}, 0, 0x40, extended);
    row("2.4 extended header with a CRC left out", tag, Title("b"), Padded(4, {F(4, "TIT2", L("b"))}, tag.size()));
  }
  {
    // Flag 0x10 marks the footer, which the header size does not count. Keeping tag.size() means
    // its 10 bytes turn into padding.
    const Bytes tag = Tag(4, {F(4, "TIT2", L("a"))}, 0, 0x10, {}, true);
    row("2.4 footer left out, its bytes padding", tag, Title("b"), Padded(4, {F(4, "TIT2", L("b"))}, tag.size()));
  }
  // Flag 0x20 must survive into the rewritten header.
  row("experimental flag kept", Tag(3, {F(3, "TIT2", L("a"))}, 4, 0x20), Title("b"),
      Tag(3, {F(3, "TIT2", L("b"))}, 4, 0x20));
  {
    // Empty frames as mutagen's test file has them; byte for byte, in their places.
    const Bytes empty = Tag(3,
                            {F(3, "TENC", {}), F(3, "TIT2", L("a")), F(3, "TXXX", {}), F(3, "TCOP", {}),
                             F(3, "TOPE", {}), F(3, "TPE1", L("b"))},
                            0);
    row("2.3 frames of size 0 kept", empty, Title("c"),
        Tag(3,
            {F(3, "TENC", {}), F(3, "TIT2", L("c")), F(3, "TXXX", {}), F(3, "TCOP", {}), F(3, "TOPE", {}),
             F(3, "TPE1", L("b"))},
            0),
        true);
    row("2.4 frame of size 0 kept", Tag(4, {F(4, "PRIV", {}), F(4, "TIT2", L("a"))}, 4), Title("b"),
        Tag(4, {F(4, "PRIV", {}), F(4, "TIT2", L("b"))}, 4));
    // Each 2.2 frame header grows from 6 to 10 bytes, so the three frames take 12 bytes of the 40
    // of padding and the tag keeps its length.
    row("2.2 frames of size 0 kept under their 2.3 ids",
        Tag(2, {F(2, "TT2", L("a")), F(2, "PIC", {}), F(2, "TEN", {})}, 40), Title("b"),
        Padded(3, {F(3, "TIT2", L("b")), F(3, "APIC", {}), F(3, "TENC", {})},
               Tag(2, {F(2, "TT2", L("a")), F(2, "PIC", {}), F(2, "TEN", {})}, 40).size()),
        true, true);
  }
  {
    // Unsynchronisation puts a zero after every 0xFF; 0x01 adds the data length.
    const Bytes title = F(4, "TIT2", Bytes{1, 0xFF, 0, 0xFE, 'a', 0}, 0x02);
    // Flags 0x03 set both unsynchronisation and the data length. The editor must copy this frame
    // without decoding it.
    const Bytes picture = F(4, "APIC", Fx::Cat({Be(6, 4), Bytes{0, 'x', 0, 3, 0, 0xFF, 0}}), 0x03);
    const Bytes tag = Tag(4, {title, picture}, 10);
    // The replaced title loses its flags and is written plainly, as in any other row.
    row("2.4 unsynchronised title rewritten plainly, unsynchronised picture kept", tag, Title("Ny"),
        Padded(4, {F(4, "TIT2", L("Ny")), picture}, tag.size()));
    const Bytes comment =
        F(4, "COMM", Fx::Cat({Be(11, 4), Bytes{1, 's', 'w', 'e', 0xFF, 0, 0xFE, 0, 0, 0xFF, 0, 0xFE, 'x', 0}}), 0x03);
    ID3v2Values c;
    c.Comment = "ny";
    // The language "swe" can only come from reading the old frame through its data length and
    // unsynchronisation.
    row("2.4 comment read through data length and unsynchronisation", Tag(4, {comment}, 10), c,
        Padded(4, {F(4, "COMM", Comm(0, "swe", {}, Fx::Text("ny")))}, Tag(4, {comment}, 10).size()));
  }
  {
    // Flag 0x80 marks the frame compressed. Since the title is the only frame replaced, the
    // compressed bytes are copied as they are.
    const Bytes compressed = F(3, "APIC", Fx::Cat({Be(500, 4), Bytes{0x78, 0x9C, 1, 2, 3}}), 0x80);
    row("compressed frames that are not replaced kept", Tag(3, {F(3, "TIT2", L("a")), compressed}, 0), Title("b"),
        Tag(3, {F(3, "TIT2", L("b")), compressed}, 0));
  }
  {
    const Bytes tag =
        Tag(2,
            {F(2, "TT2", L("Old")), F(2, "TP1", L("a")),
             F(2, "PIC", Fx::Cat({Bytes{0}, Fx::Text("JPG"), Bytes{3}, Fx::Text("d"), Bytes{0, 0xFF, 0xD8}})),
             F(2, "PIC", Fx::Cat({Bytes{0}, Fx::Text("PNG"), Bytes{4, 0, 0x89}})),
             F(2, "COM", Comm(0, "eng", {}, Fx::Text("c"))), F(2, "TCP", L("1")), F(2, "TYE", L("2001"))},
            80);
    // Besides the id changes, each PIC image format becomes a MIME type followed by a zero
    // terminator, as the expected APIC bodies show.
    row("2.2 tag becomes 2.3", tag, Title("Ny"),
        Padded(3,
               {F(3, "TIT2", L("Ny")), F(3, "TPE1", L("a")),
                F(3, "APIC",
                  Fx::Cat({Bytes{0}, Fx::Text("image/jpeg"), Bytes{0, 3}, Fx::Text("d"), Bytes{0, 0xFF, 0xD8}})),
                F(3, "APIC", Fx::Cat({Bytes{0}, Fx::Text("image/png"), Bytes{0, 4, 0, 0x89}})),
                F(3, "COMM", Comm(0, "eng", {}, Fx::Text("c"))), F(3, "TCMP", L("1")), F(3, "TYER", L("2001"))},
               tag.size()),
        true, true);
  }
  // TIT2 "T" takes a 10-byte header plus a 2-byte body, so 40 of padding leaves 28.
  row("a tag of padding only gets its frames", Tag(3, {}, 40), Title("T"), Tag(3, {F(3, "TIT2", L("T"))}, 28));
}

// Compares the whole returned tag, padding included, not just the frames read from it.
void TestID3v2Writer::edit() {
  QFETCH(Bytes, tag);
  QFETCH(ID3v2Values, values);
  QFETCH(Bytes, expected);
  QFETCH(bool, sameSize);
  QFETCH(bool, converted);
  const ID3v2Edit edit = EditID3v2Tag(tag, values);
  QCOMPARE(edit.Status, ID3v2Status::Ok);
  QCOMPARE(edit.Tag, expected);
  QCOMPARE(edit.SameSize, sameSize);
  QCOMPARE(edit.ConvertedFromV22, converted);
}

// Each encoding as the version expects it, and what happens to text that is
// not well-formed UTF-8.
void TestID3v2Writer::textFrames_data() {
  QTest::addColumn<int>("major");
  QTest::addColumn<bool>("comment");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<Bytes>("expected");

  // Each text row wraps its expected body in a TIT2 frame of that version, so the frame header and
  // size are checked too.
  const auto text = [](const char* name, int major, const QByteArray& utf8, const Bytes& body) {
    QTest::newRow(name) << major << false << utf8 << F(major, "TIT2", body);
  };
  // The 2.3 rows show the choice between encoding 0 and UTF-16 with a byte order mark. The 2.4
  // rows use UTF-8 (encoding 3) instead of UTF-16.
  text("2.3 Latin-1", 3, "\xC3\x85sa", Bytes{0, 0xC5, 's', 'a'});
  text("2.3 UTF-16 with mark", 3, "\xCE\xA9", Bytes{1, 0xFF, 0xFE, 0xA9, 0x03});
  text("2.3 C1 control in UTF-16", 3, "\xC2\x85", Bytes{1, 0xFF, 0xFE, 0x85, 0});
  text("2.3 surrogate pair", 3, "\xF0\x9F\x8E\xB5", Bytes{1, 0xFF, 0xFE, 0x3C, 0xD8, 0xB5, 0xDF});
  text("2.3 malformed byte", 3, "a\xFF", Bytes{1, 0xFF, 0xFE, 'a', 0, 0xFD, 0xFF});
  // The explicit length keeps the zero byte. Built from the bare literal, QByteArray would stop at
  // it.
  text("2.3 zero left out", 3, QByteArray("a\0b", 3), Bytes{0, 'a', 'b'});
  text("2.4 Latin-1", 4, "\xC3\xA4", Bytes{0, 0xE4});
  text("2.4 UTF-8", 4, "\xCE\xA9", Bytes{3, 0xCE, 0xA9});
  text("2.4 overlong form", 4, "\xC0\x80", Bytes{3, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD});
  text("2.4 surrogate in UTF-8", 4, "\xED\xA0\x80", Bytes{3, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD});
  // A 201-byte body exceeds 127, so the 2.4 sync-safe size needs two bytes.
  text("2.4 size past 127", 4, QByteArray(200, 'x'), Fx::Cat({Bytes{0}, Bytes(200, 'x')}));
  // A 301-byte body exceeds 255, so the 2.3 plain size also spills into a second byte.
  text("2.3 size past 255", 3, QByteArray(300, 'x'), Fx::Cat({Bytes{0}, Bytes(300, 'x')}));

  // Comment rows use language "eng" and an empty description. In UTF-16 that description still
  // gets its own byte order mark and a two-byte terminator.
  const auto comment = [](const char* name, int major, const QByteArray& utf8, const Bytes& body) {
    QTest::newRow(name) << major << true << utf8 << F(major, "COMM", body);
  };
  comment("2.3 comment Latin-1", 3, "h\xC3\xA4j", Bytes{0, 'e', 'n', 'g', 0, 'h', 0xE4, 'j'});
  comment("2.3 comment UTF-16", 3, "\xCE\xA9", Bytes{1, 'e', 'n', 'g', 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 0xA9, 0x03});
  comment("2.4 comment UTF-8", 4, "\xCE\xA9", Bytes{3, 'e', 'n', 'g', 0, 0xCE, 0xA9});
}

void TestID3v2Writer::textFrames() {
  QFETCH(int, major);
  QFETCH(bool, comment);
  QFETCH(QByteArray, text);
  QFETCH(Bytes, expected);
  const auto m = static_cast<std::uint8_t>(major);
  const std::string utf8 = text.toStdString();
  // The language is passed as three separate letters, matching the "eng" in the expected bodies.
  QCOMPARE(comment ? MakeID3v2CommentFrame(m, {'e', 'n', 'g'}, utf8) : MakeID3v2TextFrame(m, "TIT2", utf8), expected);
}

// Every prefix of valid tags and a few telling values in every byte of their
// first 80: the editor returns, and a tag it accepts comes out whole: it
// parses again, holds the new title for the program's own reader, and an
// edit without values gives it back unchanged. The sanitizer build turns any
// stray access into a failure.
void TestID3v2Writer::prefixesAndCorruptBytes() {
  // The three fixtures are a 2.3 tag with an extended header, a 2.2 tag, and a 2.4 tag with
  // flagged frames and a footer. Together they put each variant from the edit rows under
  // corruption.
  const std::vector<Bytes> fixtures = {
      Tag(3,
          {F(3, "TIT2", L("Song")), F(3, "COMM", Comm(1, "eng", {}, Fx::Utf16LE(u"c"))), F(3, "APIC", PictureBody()),
           F(3, "TXXX", Bytes{0, 'd', 0, 'v'})},
          20, 0x40, Fx::Cat({Be(10, 4), Bytes{0x80, 0}, Be(20, 4), Bytes{1, 2, 3, 4}})),
      Tag(2, {F(2, "TT2", L("Song")), F(2, "PIC", Fx::Cat({Bytes{0}, Fx::Text("PNG"), Bytes{3, 0, 1, 2}}))}, 5),
      Tag(4,
          {F(4, "TIT2", Bytes{1, 0xFF, 0, 0xFE, 'a', 0}, 0x02), F(4, "COMM", Comm(3, "swe", {}, Fx::Text("x")), 0x01)},
          0, 0x10, {}, true),
  };
  ID3v2Values values;
  values.Title = "Ny titel";
  values.Comment = "\xCE\xA9";
  // An empty year makes each edit also remove a kind of frame. The comment is outside Latin-1, so
  // each version's wide encoding is exercised.
  values.Year = "";
  // A tag the editor refuses is allowed. Only an Ok result is checked further.
  const auto check = [&values](const Bytes& bytes) {
    const ID3v2Edit edit = EditID3v2Tag(bytes, values);
    if (edit.Status != ID3v2Status::Ok) return;
    ID3v2Layout layout;
    QCOMPARE(ParseID3v2Layout(edit.Tag, layout), ID3v2Status::Ok);
    // The reader gets bytes after the tag, as in a file, so it has something to read past the
    // tag's end.
    const Bytes file = Fx::Cat({edit.Tag, Bytes(64, 0xFF)});
    FileSource src{std::span<const std::uint8_t>(file)};
    TID3v2 reader;
    QVERIFY(reader.ReadFrom(src));
    QCOMPARE(reader.Title(), std::string("Ny titel"));
    // An edit with no values must give back the edited tag unchanged.
    const ID3v2Edit again = EditID3v2Tag(edit.Tag, ID3v2Values{});
    QCOMPARE(again.Status, ID3v2Status::Ok);
    QCOMPARE(again.Tag, edit.Tag);
  };
  for (const Bytes& full : fixtures) {
    // Each full fixture must be accepted. Otherwise every check below could return early and prove
    // nothing.
    QCOMPARE(EditID3v2Tag(full, values).Status, ID3v2Status::Ok);
    // n runs from 0 to the full size, so both empty input and the whole tag are tried.
    for (std::size_t n = 0; n <= full.size(); ++n) {
      check(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
      // A failed QCOMPARE inside the lambda only returns from the lambda. The failure flag is read
      // after each call so the test stops with the prefix that caused it.
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QString("prefix of %1 bytes").arg(n)));
    }
    // Starting at 3 keeps the "ID3" signature, so the corrupt tags get past it into the header,
    // sizes and frames.
    for (std::size_t at = 3; at < std::min<std::size_t>(full.size(), 80); ++at) {
      for (std::uint8_t value : {0x00, 0x01, 0x03, 0x7F, 0x80, 0xFF}) {
        Bytes bad = full;
        bad[at] = value;
        check(bad);
        if (QTest::currentTestFailed()) QFAIL(qPrintable(QString("byte %1 set to %2").arg(at).arg(int(value))));
      }
    }
  }
}

// The tests need no application object, so QTest builds none.
QTEST_APPLESS_MAIN(TestID3v2Writer)
#include "tst_id3v2writer.moc"
