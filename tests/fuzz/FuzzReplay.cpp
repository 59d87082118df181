// Runs one fuzz target without libFuzzer, so that a build with any compiler
// (the sanitizer build uses GCC) exercises it as a test: every file of its
// seed corpus, then a fixed number of mutations of them drawn from a fixed
// random sequence, the same in every run. Each input gets a heap block of
// exactly its size, so the sanitizers see a read past its end.
//   fuzz_NAME_replay CORPUS_FOLDER [MUTATIONS] [SECONDS]
// SECONDS bounds the run on a slow machine; the count actually run is printed.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxSize = 1 << 16;

void Run(const Bytes& input) {
  const auto block = std::make_unique<std::uint8_t[]>(input.size());
  std::copy(input.begin(), input.end(), block.get());
  LLVMFuzzerTestOneInput(block.get(), input.size());
}

// The kinds of change that find faults in readers of sized records: single
// bits and bytes, size fields set to telling values, bytes put in, taken out
// and cut off, and pieces of other seeds spliced in.
void Mutate(Bytes& b, const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
  const auto pick = [&rng](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
  static constexpr std::array<std::uint8_t, 10> kBytes = {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0xFE, 0xFF, 0x10, 0x40};
  static constexpr std::array<std::uint32_t, 9> kWords = {0,          1,          0x7F,       0x80,      0x101,
                                                          0x7F7F7F7F, 0x0FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  switch (rng() % 8) {
    case 0:
      if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
      break;
    case 1:
      if (!b.empty()) b[pick(b.size())] = kBytes[pick(kBytes.size())];
      break;
    case 2:
      if (b.size() >= 4) {
        const std::size_t at = pick(b.size() - 3);
        std::uint32_t w = kWords[pick(kWords.size())];
        if (rng() % 2) w = static_cast<std::uint32_t>(rng() % 4096);
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
      }
      break;
    case 3: {
      const std::size_t at = pick(b.size() + 1);
      Bytes more(1 + pick(16));
      for (auto& x : more) x = static_cast<std::uint8_t>(rng());
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
      break;
    }
    case 4:
      if (!b.empty()) {
        const std::size_t at = pick(b.size());
        const std::size_t n = std::min(b.size() - at, 1 + pick(32));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
      }
      break;
    case 5: b.resize(pick(b.size() + 1)); break;
    default: {
      const Bytes& other = seeds[pick(seeds.size())];
      if (other.empty()) break;
      const std::size_t from = pick(other.size());
      const std::size_t n = std::min(other.size() - from, 1 + pick(256));
      const std::size_t at = pick(b.size() + 1);
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
               other.begin() + static_cast<std::ptrdiff_t>(from + n));
      break;
    }
  }
  if (b.size() > kMaxSize) b.resize(kMaxSize);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER [MUTATIONS] [SECONDS]\n", argv[0]);
    return 2;
  }
  const long mutations = argc > 2 ? std::atol(argv[2]) : 20000;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;

  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  if (paths.empty()) {
    std::fprintf(stderr, "no seeds in %s\n", argv[1]);
    return 1;
  }
  std::vector<Bytes> seeds;
  for (const auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  for (const Bytes& seed : seeds) Run(seed);
  std::mt19937_64 rng(0x51D3u);
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < mutations; ++done) {
    if (done % 256 == 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      break;
    Bytes input = seeds[static_cast<std::size_t>(rng() % seeds.size())];
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < changes; ++i) Mutate(input, seeds, rng);
    Run(input);
  }
  std::printf("%zu seeds, %ld of %ld mutations\n", seeds.size(), done, mutations);
  return 0;
}
