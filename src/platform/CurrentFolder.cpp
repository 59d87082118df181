/*
 * Reads and changes the process's current directory, converting paths through DecodeName and
 * EncodeName.
 */
#include "CurrentFolder.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "NativeNames.h"

QString CurrentFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return DecodeName(std::string_view(buffer.data()));
    // The buffer doubles from 4096 bytes on ERANGE; past 1 MiB, or on another error, the result is
    // empty.
    if (errno != ERANGE || buffer.size() > (1U << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

bool SetCurrentFolder(const QString& path) { return !path.isEmpty() && ::chdir(EncodeName(path).constData()) == 0; }
