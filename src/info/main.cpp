// quindle-info [--pretty] FILE... | --help | --version
// Prints one JSON object per file: what the program's readers make of it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "InfoJson.h"
#include "core/ProgramVersion.h"

int main(int argc, char** argv) {
  bool pretty = false;
  std::vector<std::string> files;
  bool options = true;
  // Options count only until "--"; after it every argument, even "--pretty", is taken as a file
  // name.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options && arg == "--")
      options = false;
    else if (options && arg == "--pretty")
      pretty = true;
    else if (options && (arg == "-h" || arg == "--help")) {
      std::puts(
          "usage: quindle-info [--pretty] FILE...\n"
          "       quindle-info --help | --version\n"
          "Prints one JSON object per file: ID3v1, ID3v2, MPEG stream, WMA header and probe facts.");
      return 0;
    } else if (options && arg == "--version") {
      std::printf("quindle-info %s\n", ProgramVersion());
      return 0;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "quindle-info: unknown option %s\n", arg.c_str());
      // An unknown option ends the run with status 2 before any file is described.
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fputs("usage: quindle-info [--pretty] FILE...\n", stderr);
    return 2;
  }
  int status = 0;
  for (const auto& file : files) {
    struct stat st {};
    // A file that stat cannot reach is reported on stderr and makes the exit status 1. Its JSON
    // object is still printed, with "size" null.
    if (::stat(file.c_str(), &st) != 0) {
      std::fprintf(stderr, "quindle-info: %s: %s\n", file.c_str(), std::strerror(errno));
      status = 1;
    }
    const std::string line = DescribeFile(file, pretty);
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Each object ends with a newline; with --pretty one object may span several lines.
    std::fputc('\n', stdout);
  }
  return status;
}
