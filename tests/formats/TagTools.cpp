/*
 * Test helpers that build MP3 files with ID3v2 tags from several outside tools and read such tags
 * back in three ways so tests can compare the readings. Makers writes its input files (the mutagen
 * dump script, raw silence, a cover and lyrics) into its directory when constructed. Make then
 * encodes that silence with lame and lets one named tool add frames, or rewrites the tag by hand.
 * ReadWithTagLib, ReadWithMutagen and ReadWithOurs each turn a file into the same value shape,
 * with the year, track, genre and comment among them. RawFrames, IsManaged and Unmanaged walk the
 * leading tag's bytes to pick out frames outside the managed set, so a test can check that they
 * come through byte for byte.
 */
#include "TagTools.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/uniquefileidentifierframe.h>
#include <taglib/unknownframe.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "formats/Ansi.h"
#include "formats/ID3v2.h"

namespace TagTools {

// The fixed interpreter runs both the dump script and the mutagen edits in Make.
const char* const kPython = "/usr/bin/python3";

// Prints what mutagen sees: the managed values (the year whatever its frame,
// every comment without a description) and every other frame, sorted.
const char* const kMutagenDump = R"(
import json, sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=sys.argv[2] == 'translate', load_v1=False)
managed, others = {}, []
for f in t.values():
    fid = f.FrameID
    if fid in ('TIT2', 'TPE1', 'TALB', 'TYER', 'TDRC', 'TRCK', 'TCON'):
        managed['year' if fid in ('TYER', 'TDRC') else fid] = '/'.join(str(x) for x in f.text)
    elif fid == 'COMM' and f.desc == '':
        managed.setdefault('COMM', []).append('/'.join(f.text))
    else:
        others.append(repr(f))
others += ['unknown ' + bytes(u).hex() for u in t.unknown_frames]
print(json.dumps({'version': t.version[1], 'managed': managed, 'others': sorted(others)}))
)";

// A SHA-1 hex digest turns binary frame data such as pictures into a short, comparable string.
QString Hash(const TagLib::ByteVector& data) {
  return QCryptographicHash::hash(QByteArrayView(data.data(), data.size()), QCryptographicHash::Sha1).toHex();
}
// to8Bit(true) gives UTF-8, which fromStdString reads as UTF-8.
QString Str(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)); }

// Opens the file without reading audio properties and returns a default view when there is no
// ID3v2 tag. The other frames become sorted text lines, so their order in the file does not
// matter.
View ReadWithTagLib(const QString& path) {
  View view;
  TagLib::MPEG::File file(path.toUtf8().constData(), false);
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
  if (!tag || !file.hasID3v2Tag()) return view;
  view.version = static_cast<int>(tag->header()->majorVersion());
  // The track slot is left empty here and filled from the raw TRCK text below, so a value such as
  // "3/12" survives. A missing year comes out as "0".
  view.values = {Str(tag->title()), Str(tag->artist()), Str(tag->album()), QString::number(tag->year()), {},
                 Str(tag->genre()), Str(tag->comment())};
  const auto& map = tag->frameListMap();
  if (map.contains("TRCK")) view.values.track = Str(map["TRCK"].front()->toString());
  for (const TagLib::ID3v2::Frame* frame : tag->frameList()) {
    const QString id = QString::fromLatin1(frame->frameID().data(), static_cast<qsizetype>(frame->frameID().size()));
    // These are the same seven IDs the dump script treats as managed, so the two readers' lists
    // line up.
    if (QStringList{"TIT2", "TPE1", "TALB", "TYER", "TDRC", "TRCK", "TCON"}.contains(id)) continue;
    QString text = id + ": " + Str(frame->toString());
    if (const auto* c = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
      // Comments without a description are only counted, like the script's description-less COMM
      // frames.
      if (c->description().isEmpty()) {
        ++view.comments;
        continue;
      }
      // The language is always three bytes, so exactly three are taken.
      text += " " + Str(c->description()) + " " + QString::fromLatin1(c->language().data(), 3);
    } else if (const auto* p = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
      text += QString(" %1 %2 %3 %4")
                  .arg(Str(p->mimeType()))
                  .arg(int(p->type()))
                  .arg(Str(p->description()), Hash(p->picture()));
    } else if (const auto* v = dynamic_cast<const TagLib::ID3v2::PrivateFrame*>(frame)) {
      text += " " + Str(v->owner()) + " " + Hash(v->data());
    } else if (const auto* u = dynamic_cast<const TagLib::ID3v2::UniqueFileIdentifierFrame*>(frame)) {
      text += " " + Str(u->owner()) + " " + Hash(u->identifier());
    } else if (const auto* x = dynamic_cast<const TagLib::ID3v2::UnknownFrame*>(frame)) {
      text += " " + Hash(x->data());
    }
    view.others << text;
  }
  view.others.sort();
  return view;
}

// Runs the dump script and parses its JSON. A nonzero exit only logs stderr; a failed run or
// missing keys give empty strings, version 0 and no comments.
View ReadWithMutagen(const QString& script, const QString& path, bool translate) {
  QProcess p;
  p.start(kPython, {script, path, translate ? "translate" : "as-is"});
  // Waits at most 60 seconds for the script.
  p.waitForFinished(60000);
  if (p.exitCode() != 0) qWarning("%s", p.readAllStandardError().constData());
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  const QJsonObject m = o["managed"].toObject();
  View view;
  view.version = o["version"].toInt();
  const QJsonArray comments = m["COMM"].toArray();
  view.comments = static_cast<int>(comments.size());
  view.values = {m["TIT2"].toString(),
                 m["TPE1"].toString(),
                 m["TALB"].toString(),
                 m["year"].toString(),
                 m["TRCK"].toString(),
                 m["TCON"].toString(),
                 comments.isEmpty() ? QString() : comments[0].toString()};
  for (const auto& other : o["others"].toArray()) view.others << other.toString();
  return view;
}

// The program's own reader, its Windows-1252 texts in UTF-8.
Values ReadWithOurs(const QString& path) {
  // Reads with the program's own parser and converts its Windows-1252 texts to UTF-8 so they
  // compare with the other readers.
  TID3v2 tag;
  tag.ReadFromFile(path.toStdString());
  const auto u = [](const std::string& s) { return QString::fromStdString(Ansi::ToUtf8(s)); };
  return {u(tag.Title()), u(tag.Artist()), u(tag.Album()), u(tag.Year()), QString::number(tag.Track()),
          u(tag.Genre()), u(tag.Comment())};
}

// The frames of the tag a file begins with, each as its bytes, by a walk of
// its own (tools here write neither extended headers nor unsynchronisation).
struct RawFrame {
  QByteArray id;
  Bytes bytes;
};
// Header byte 3 is the major version, and bytes 6 to 9 hold the tag size in 7 bits each. For
// example, 00 00 02 01 gives 2*128+1 = 257, so the tag ends at byte 267.
std::vector<RawFrame> RawFrames(const Bytes& file) {
  std::vector<RawFrame> frames;
  if (file.size() < 10) return frames;
  const int major = file[3];
  const std::size_t end =
      10 + (std::size_t{file[6]} << 21 | std::size_t{file[7]} << 14 | std::size_t{file[8]} << 7 | file[9]);
  // Version 2.2 frames have a 3-byte ID and a 3-byte size. Later versions have a 4-byte ID, a
  // 4-byte size and two flag bytes.
  const std::size_t idLen = major == 2 ? 3 : 4, headerLen = major == 2 ? 6 : 10;
  std::size_t pos = 10;
  // A zero byte where an ID would start is padding, so the walk stops there, as it does when the
  // tag claims more than the file holds.
  while (pos + headerLen <= end && end <= file.size() && file[pos] != 0) {
    std::size_t size = 0;
    // The size bytes follow the ID. Version 2.4 packs 7 bits per byte, and older versions use all
    // 8.
    for (std::size_t i = idLen; i < 2 * idLen; ++i) size = (size << (major == 4 ? 7 : 8)) | file[pos + i];
    // The walk stops rather than take a frame that runs past the tag's end.
    if (size > end - pos - headerLen) break;
    frames.push_back({QByteArray(reinterpret_cast<const char*>(&file[pos]), static_cast<qsizetype>(idLen)),
                      Bytes(file.begin() + static_cast<std::ptrdiff_t>(pos),
                            file.begin() + static_cast<std::ptrdiff_t>(pos + headerLen + size))});
    pos += headerLen + size;
  }
  return frames;
}
// Managed means one of the seven text frames, or a COMM frame whose description is empty. Only
// 4-byte-ID frames can match, so version 2.2 frames never count as managed.
bool IsManaged(const RawFrame& f) {
  if (QByteArrayList{"TIT2", "TPE1", "TALB", "TYER", "TDRC", "TRCK", "TCON"}.contains(f.id)) return true;
  if (f.id != "COMM" || f.bytes.size() < 15) return false;
  const std::uint8_t encoding = f.bytes[10];
  std::size_t at = 14;  // after encoding and language
  // In Latin-1 (0) or UTF-8 (3), an empty description is a single zero byte at offset 14.
  if (encoding == 0 || encoding == 3) return f.bytes[at] == 0;
  // In UTF-16, a byte-order mark is skipped first, and the description must then end at once with
  // two zero bytes.
  if (f.bytes.size() >= at + 2 && (f.bytes[at] == 0xFF || f.bytes[at] == 0xFE)) at += 2;
  return f.bytes.size() >= at + 2 && f.bytes[at] == 0 && f.bytes[at + 1] == 0;
}
std::vector<Bytes> Unmanaged(const Bytes& file) {
  std::vector<Bytes> out;
  for (const RawFrame& f : RawFrames(file))
    if (!IsManaged(f)) out.push_back(f.bytes);
  return out;
}
// Gives the same end as RawFrames; the file must have at least 10 bytes.
std::size_t TagEnd(const Bytes& file) {
  return 10 + (std::size_t{file[6]} << 21 | std::size_t{file[7]} << 14 | std::size_t{file[8]} << 7 | file[9]);
}

// Fails on a timeout, a crash or a nonzero exit, and logs the command with its stderr. Stdout is
// stored only when output is given.
bool Run(const QString& program, const QStringList& args, QString* output) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    qWarning("%s %s: %s", qPrintable(program), qPrintable(args.join(' ')), p.readAllStandardError().constData());
    return false;
  }
  if (output) *output = QString::fromUtf8(p.readAllStandardOutput());
  return true;
}

Bytes Syncsafe(std::uint32_t n) { return Fx::SyncSafe(n); }
// A version 2.3 or 2.4 frame header: the ID, a syncsafe size and two zero flag bytes.
Bytes Frame4(const std::string& id, const Bytes& body) {
  return Fx::Cat({Fx::Text(id), Syncsafe(static_cast<std::uint32_t>(body.size())), Bytes{0, 0}, body});
}

// Each input file is written once here, before any Make call needs it.
Makers::Makers() {
  script_ = dir_.filePath("dump.py");
  raw_ = dir_.filePath("silence.raw");
  cover_ = dir_.filePath("cover.png");
  lyrics_ = dir_.filePath("lyrics.txt");
  Fx::WriteFile(script_.toStdString(), Fx::Text(kMutagenDump));
  // 17640 zero bytes of 16-bit mono at 44.1 kHz, as lame is told below, are 8820 samples, or 0.2
  // seconds of silence.
  Fx::WriteFile(raw_.toStdString(), Bytes(17640, 0));
  Bytes png = Fx::Text("\x89PNG\r\n\x1a\n");
  // The PNG signature is followed by 512 bytes of the repeating pattern i*7 cut to 8 bits.
  for (int i = 0; i < 512; ++i) png.push_back(static_cast<std::uint8_t>(i * 7));
  Fx::WriteFile(cover_.toStdString(), png);
  Fx::WriteFile(lyrics_.toStdString(), Fx::Text("Rad ett\nRad tv\xC3\xA5\n"));
}

// Returns the first missing tool as a message, or an empty string when everything is present.
QString Makers::Missing() const {
  for (const char* tool : {"lame", "eyeD3", "id3v2", "mid3v2"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      return QString("%1 is missing: scripts/deps installs it").arg(tool);
  if (!Run(kPython, {"-c", "import mutagen"})) return "mutagen is missing: scripts/deps installs python3-mutagen";
  return {};
}

// These are the names Make recognises, in the order tests go through them.
QStringList Makers::All() {
  return {"lame", "eyeD3", "id3v2", "mid3v2", "mutagen 2.3", "mutagen 2.4", "2.2 from bytes"};
}

// Every maker starts from lame's file of silence, which has an ID3v2-only tag with these values.
// Returns the path on success and an empty string on any failed step.
QString Makers::Make(const QString& maker, const QString& path) const {
  const QStringList lame = {"--quiet", "-r",         "-s",   "44.1",        "-m",
                            "m",       "--bitwidth", "16",   "--signed",    "--little-endian",
                            "--tt",    "Lame title", "--ta", "Lame artist", "--tl",
                            "Album",   "--ty",       "2001", "--tc",        "lame comment",
                            "--tn",    "3/12",       "--tg", "Rock",        "--id3v2-only",
                            raw_,      path};
  if (!Run("lame", lame)) return {};
  bool ok = true;
  if (maker == "eyeD3") {
    // eyeD3 converts the tag to version 2.3 and adds a picture, lyrics, a user text frame, a
    // described comment, a unique file ID and a popularity frame.
    ok = Run("eyeD3",
             {"-Q", "--to-v2.3", "--add-image", cover_ + ":FRONT_COVER:Omslag", "--add-lyrics", lyrics_ + ":Text:swe",
              "--user-text-frame", "REPLAYGAIN_TRACK_GAIN:-6.50 dB", "--add-comment", "0000094E 00000A3F:iTunNORM:eng",
              "--unique-file-id", "http://musicbrainz.org:abc123", "--add-popularity", "a@b.se:200:5", path});
  } else if (maker == "id3v2") {
    ok = Run("id3v2", {"-c", "Beskr:Id3lib kommentar:eng", "--USLT", "Rad:Text:swe", "--TXXX",
                       "REPLAYGAIN_TRACK_GAIN:-6.5 dB", path});
  } else if (maker == "mid3v2") {
    ok = Run("mid3v2", {"-c", "Beskr:Kommentar med beskrivning:swe", "-p", cover_ + ":Omslag:3:image/png", "--USLT",
                        "Rad ett:Text:swe", "--TXXX", "REPLAYGAIN_TRACK_GAIN:-6.50 dB", path});
  } else if (maker == "mutagen 2.3" || maker == "mutagen 2.4") {
    // An unknown frame, which mutagen keeps as it is, in front of lame's audio.
    const Bytes made = Fx::ReadFile(path.toStdString());
    // The frame's ID is "XYZW" and its body has five bytes.
    const Bytes unknown = Frame4("XYZW", Bytes{9, 8, 7, 0, 0xFF});
    const Bytes head = Fx::Cat({Fx::Text("ID3"), Bytes{maker.endsWith("3") ? std::uint8_t{3} : std::uint8_t{4}, 0, 0},
                                Syncsafe(static_cast<std::uint32_t>(unknown.size() + 12)), unknown,
                                Frame4("TIT2", Fx::TextContent("Old"))});
    // lame's tag is cut away at TagEnd, and the new head goes in front of the remaining audio.
    Fx::WriteFile(path.toStdString(),
                  Fx::Cat({head, Bytes(made.begin() + static_cast<std::ptrdiff_t>(TagEnd(made)), made.end())}));
    const QString version = maker.endsWith("3") ? "3" : "4";
    // Python's mutagen adds its frames, among them a UTF-16 comment without a description, then
    // saves as version 3 or 4 according to sys.argv[3].
    ok = Run(kPython,
             {"-c",
              "import sys\n"
              "from mutagen.id3 import ID3, PRIV, RVA2, APIC, TXXX, COMM, TALB\n"
              "t = ID3(sys.argv[1])\n"
              "t.add(PRIV(owner='owner@example.com', data=b'\\x00\\x01\\xff'))\n"
              "t.add(RVA2(desc='track', channel=1, gain=-6.5, peak=0.9))\n"
              "t.add(TXXX(encoding=3, desc='replaygain_album_gain', text=['-7.1 dB']))\n"
              "t.add(COMM(encoding=1, lang='eng', desc='', text=['old comment']))\n"
              "t.add(TALB(encoding=3, text=['\\u00c5ret']))\n"
              "t.add(APIC(encoding=0, mime='image/png', type=3, desc='', data=open(sys.argv[2], 'rb').read()))\n"
              "t.save(v2_version=int(sys.argv[3]))\n",
              path, cover_, version});
  } else if (maker == "2.2 from bytes") {
    // As old iTunes wrote it: 2.2 frames, a described comment, a picture, the compilation flag.
    const Bytes made = Fx::ReadFile(path.toStdString());
    // A version 2.2 frame header is the 3-character ID and a 24-bit big-endian size, with no
    // flags. A 300-byte body gives 00 01 2C.
    const auto f2 = [](const std::string& id, const Bytes& body) {
      const auto n = static_cast<std::uint32_t>(body.size());
      return Fx::Cat(
          {Fx::Text(id),
           Bytes{static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)},
           body});
    };
    // The 64 zero bytes at the end are padding, where RawFrames stops.
    const Bytes frames =
        Fx::Cat({f2("TT2", Fx::TextContent("Old")), f2("TP1", Fx::TextContent("Artist")),
                 f2("COM", Fx::Cat({Bytes{0}, Fx::Text("eng"), Fx::Text("iTunNORM"), Bytes{0}, Fx::Text(" 0000094E")})),
                 f2("PIC", Fx::Cat({Bytes{0}, Fx::Text("PNG"), Bytes{3}, Fx::Text("Omslag"), Bytes{0},
                                    Fx::ReadFile(cover_.toStdString())})),
                 f2("TCP", Fx::TextContent("1")), Bytes(64, 0)});
    // The header is version 2.2 with a syncsafe size that counts the frames and the padding;
    // lame's audio follows after its old tag.
    Fx::WriteFile(path.toStdString(),
                  Fx::Cat({Fx::Text("ID3"), Bytes{2, 0, 0}, Syncsafe(static_cast<std::uint32_t>(frames.size())), frames,
                           Bytes(made.begin() + static_cast<std::ptrdiff_t>(TagEnd(made)), made.end())}));
  }
  // An unrecognised maker name still returns lame's file as it came out.
  return ok ? path : QString();
}

}  // namespace TagTools
