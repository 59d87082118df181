/*
 * Measures what keeping an ID3v2 tag in step adds to batches of tag writes, at the level of file
 * operations. MakeFiles writes count identical fixture files, each an ID3v2.3 tag with the given
 * padding, 24 audio frames and an ID3v1 block, then syncs. MeasureID3v2 first alternates an
 * ID3v1-only batch with the same batch plus an ID3v2 update over padded files. It then alternates
 * a synced whole-file copy with tags that must grow, made without padding, remaking those files
 * before every run and reading the median pair.
 */
#include "ID3v2Bench.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchKit.h"
#include "Fixtures.h"
#include "formats/FileIo.h"
#include "formats/ID3v1Writer.h"
#include "formats/ID3v2File.h"

namespace {

std::vector<std::string> MakeFiles(const std::string& folder, int count, std::size_t padding) {
  ::mkdir(folder.c_str(), 0755);
  const Fx::Bytes bytes = Fx::Cat({Fx::ID3v2(3,
                                             {{"TIT2", Fx::TextContent("A title of some length")},
                                              {"TPE1", Fx::TextContent("An artist")},
                                              {"TALB", Fx::TextContent("An album")},
                                              {"APIC", Fx::Zeros(2500)}},
                                             padding),
                                   Fx::Frames(Fx::Mp{}, 24), Fx::ID3v1({.title = "Title", .artist = "Artist"})});
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    char name[64];
    // Five zero-padded digits keep the names in order, e.g. i = 42 gives "/Artist 00042 -
    // Title.mp3".
    std::snprintf(name, sizeof name, "/Artist %05d - Title.mp3", i);
    paths.push_back(folder + name);
    Fx::WriteFile(paths.back(), bytes);
  }
  ::sync();
  return paths;
}

// Reads each file whole and writes it to a new file beside it, synced.
unsigned CopyFloor(const std::vector<std::string>& paths) {
  unsigned sum = 0;
  std::vector<std::uint8_t> buffer;
  for (const auto& path : paths) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(in, &st);
    // The buffer is resized to each file's size and reused from file to file.
    buffer.resize(static_cast<std::size_t>(st.st_size));
    sum += static_cast<unsigned>(ReadAt(in, buffer, 0));
    ::close(in);
    // The copy goes beside its source and is truncated on open, so every round overwrites the same
    // copy rather than adding files.
    const std::string copy = path + ".copy";
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    sum += WriteAllAt(out, buffer, 0) ? 1 : 0;
    ::fsync(out);
    ::close(out);
  }
  return sum;
}

}  // namespace

ID3v2Figures MeasureID3v2(const std::string& folder, int count, int rewriteCount, int rounds) {
  const auto padded = MakeFiles(folder + "/v2-padded", count, 512);
  const auto block = BuildID3v1Block({.Title = "New title", .Artist = "New artist"});
  int round = 0;
  auto v1Only = [&] {
    for (const auto& p : padded) gSink = gSink + static_cast<unsigned>(WriteID3v1Block(p, block, true));
  };
  auto v1AndV2 = [&] {
    ID3v2Values values;
    // The title changes every round, so each update carries a value the tag does not already hold.
    values.Title = "New title, round " + std::to_string(++round);
    values.Artist = "New artist";
    for (const auto& p : padded) {
      gSink = gSink + static_cast<unsigned>(WriteID3v1Block(p, block, true));
      gSink = gSink + static_cast<unsigned>(UpdateID3v2Tag(p, values).Status);
    }
  };

  ID3v2Figures f;
  // One unmeasured pass of each side warms the cache and the code before the alternation.
  v1Only();
  v1AndV2();
  f.inPlace = Alternate(v1Only, v1AndV2, rounds);

  ID3v2Values grow;
  grow.Title = "A title long enough that the tag must grow";
  std::vector<std::string> bare;
  // Every run starts from files whose tags have no room; making them is not measured.
  f.rebuilt = ByMedian(Alternate([&] { gSink = gSink + CopyFloor(bare); },
                                 [&] {
                                   for (const auto& p : bare)
                                     gSink = gSink + static_cast<unsigned>(UpdateID3v2Tag(p, grow).Status);
                                 },
                                 rounds,
                                 [&] {
                                   // This is passed as before, so it runs ahead of both the copy
                                   // and the rebuild, and both sides start from files just made
                                   // and synced.
                                   bare = MakeFiles(folder + "/v2-bare", rewriteCount, 0);
                                   ::sync();
                                 }));
  return f;
}
