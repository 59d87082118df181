/*
 * Measures the peak memory of one folder listing in a fresh process. ScanPeakKb runs this program
 * again with --scan-rss and reads its output. In that child, ScanRssChild opens the main window
 * offscreen, turns on the "Id3v2" filter, lists the folder and prints the rows and the peak.
 */
#include "RssBench.h"

#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "BenchKit.h"
#include "ByName.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"

namespace {

// The kernel's high-water mark of resident memory, in kB; atol skips the spaces after "VmHWM:" and
// stops at " kB".
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int ScanRssChild(const std::string& folder) {
  const OffscreenApp app;
  TMorvForm form(QDir::homePath(), QDir::homePath());
  // The filter is chosen before the folder is set, so the one listing is already done with it.
  ByName<QAction>(form, "Id3v2")->trigger();
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(QString::fromStdString(folder));
  std::printf("rows=%d\npeak_kb=%ld\n", ByName<QListWidget>(form, "FLB")->count(), PeakKb());
  return 0;
}

long ScanPeakKb(const std::string& folder) {
  // The shell would read /proc/self/exe as its own: the path is taken here.
  char self[4096] = {};
  // readlink writes no terminating zero; the buffer is zeroed and read one byte short, so one
  // always remains.
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  const std::string command = std::string("'") + self + "' --scan-rss '" + folder + "'";
  FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  long peak = -1;
  char line[256];
  while (std::fgets(line, sizeof line, child))
    if (std::strncmp(line, "peak_kb=", 8) == 0) peak = std::atol(line + 8);
  ::pclose(child);
  return peak;
}
