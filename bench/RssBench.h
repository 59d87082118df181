#pragma once
#include <string>

// The peak resident memory (kB) of a process that opens the main window,
// chooses the "Med ID3v2" filter and lists folder; run in a child process
// (this program with --scan-rss FOLDER) so each measurement starts afresh.
long ScanPeakKb(const std::string& folder);

// The child's side: does the listing and prints "peak_kb=N". Returns the exit status.
int ScanRssChild(const std::string& folder);
