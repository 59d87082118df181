#pragma once
#include <string>
#include <vector>

// Plain system-call loops over the same files: the least any reader can cost.
// Each returns a checksum of the bytes read so the work cannot be optimised away.

// open, fstat, pread 3 bytes at 0, 128 at the end, 4 at offset 0, close.
unsigned ProbeFloorFile(const std::string& path);
// open, fstat, pread 10 bytes at 0, 128 at the end, 3458 after the ID3v2 tag, close.
unsigned AnalysisFloorFile(const std::string& path);

using FloorFile = unsigned (*)(const std::string&);

// One file after the other.
unsigned Floor(const std::vector<std::string>& paths, FloorFile file);
// The same reads issued from `threads` threads, each taking the next file:
// what a cold disk can give when it always has requests waiting.
unsigned ParallelFloor(const std::vector<std::string>& paths, FloorFile file, int threads = 8);

inline unsigned ProbeFloor(const std::vector<std::string>& paths) { return Floor(paths, ProbeFloorFile); }
inline unsigned AnalysisFloor(const std::vector<std::string>& paths) { return Floor(paths, AnalysisFloorFile); }
