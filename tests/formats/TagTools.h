#pragma once
// Files tagged by the field's tools (lame, eyeD3, id3v2, mid3v2, mutagen) and
// the ID3v2 tag of a file as three readers see it: TagLib, mutagen and the
// program's own. Tests of the writer and of the commands that use it judge
// their results with these.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "Fixtures.h"

namespace TagTools {

using Fx::Bytes;

struct Values {
  QString title, artist, album, year, track, genre, comment;
};

// The managed values as a reader sees them, and the other frames described.
struct View {
  int version = 0;
  Values values;
  int comments = 0;  // comments without a description
  QStringList others;
};

View ReadWithTagLib(const QString& path);
// translate: mutagen's own 2.2-to-2.3 translation (for a file that was 2.2).
// The ID3v2 tag alone: an ID3v1 block is not merged in.
View ReadWithMutagen(const QString& script, const QString& path, bool translate);
// The program's own reader, its Windows-1252 texts in UTF-8.
Values ReadWithOurs(const QString& path);

// The bytes of every frame the program does not manage, in tag order.
std::vector<Bytes> Unmanaged(const Bytes& file);
// Where the tag a file begins with ends (header and body).
std::size_t TagEnd(const Bytes& file);

bool Run(const QString& program, const QStringList& args, QString* output = nullptr);
extern const char* const kPython;

// Makes tagged files in a folder of its own; Ready() says whether every
// tool is there (a missing one fails the test that needs it).
class Makers {
 public:
  Makers();
  QString Missing() const;  // the first tool missing, or empty
  // The mutagen script ReadWithMutagen runs.
  const QString& Script() const { return script_; }
  // A file as maker writes it: every maker starts from lame's file (ID3v2.3,
  // UTF-16 texts, no padding, title "Lame title", artist "Lame artist",
  // track "3/12") and adds frames the program does not manage. Makers:
  // "lame", "eyeD3", "id3v2", "mid3v2", "mutagen 2.3", "mutagen 2.4",
  // "2.2 from bytes". Empty when the maker failed.
  QString Make(const QString& maker, const QString& path) const;
  static QStringList All();

 private:
  QTemporaryDir dir_;
  QString script_, raw_, cover_, lyrics_;
};

}  // namespace TagTools
