#pragma once
// Errors that no operation handles end here: one plain message, and the
// program goes on. A platform I/O error carries its code; the message is
// chosen by that code, never by reading the error's text.
#include <QString>
#include <stdexcept>

class IoError : public std::runtime_error {
 public:
  explicit IoError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// The device is not ready: no medium in the drive picked.
inline constexpr int kIoNoDisk = 21;

// The message shown for an error: the drive messages for the I/O codes the
// user can act on, the error's own text otherwise ("I/O error N" for others).
QString UnhandledErrorText(const std::exception& E);
