#pragma once
// A change of a file's ID3v2 tag, with the ID3v1 block the same command
// writes, planned for the journal (JournalHead.h) and made as planned.
//
// Planning asks the writer for the new tag without letting it write (its
// `before` says no), so the journal holds what the change will do before
// anything is written; making it asks the writer again and lets it go ahead
// only when the file still has the old tag and the writer gives the new tag
// the plan recorded. In place, the ID3v1 block is written first, then the
// tag; when the tag cannot be written the block is taken back, so a failure
// leaves the file as it was. A file rebuilt for a larger tag gets the block
// in the same copy and is renamed into place whole.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "JournalledRun.h"
#include "formats/ID3v1.h"
#include "formats/ID3v2Editor.h"
#include "formats/ID3v2Status.h"

struct ID3v1BlockWrite {
  std::array<std::uint8_t, kID3v1BlockSize> Block{};
  bool Overwrite = false;  // replaces the file's last 128 bytes (a tag); else appended
};

struct ID3v2ChangePlan {
  // Ok, or why the tag cannot be changed (the file is then left alone).
  ID3v2Status Status = ID3v2Status::Ok;
  int Errno = 0;  // of the system call that failed, else 0
  // The tag already holds these values: nothing to change in it.
  bool TagUnchanged = false;
  // The change, when Status is Ok and the tag changes.
  std::optional<PlannedChange> Planned;
  bool ConvertedFromV22 = false;
};

// values: the texts for the tag the file begins with; nullopt removes its
// ID3v2 tags. block: the ID3v1 block written with it, if any. state: the
// file as last read (a probe's), or nullopt to read it here. stateTag: the
// whole tag read with that state (ProbeTagsAndID3v2), so that the plan need
// not open the file; empty to read it here.
ID3v2ChangePlan PlanID3v2Change(const QString& path, const std::optional<ID3v2Values>& values,
                                const std::optional<ID3v1BlockWrite>& block,
                                const std::optional<FileState>& state = std::nullopt,
                                std::span<const std::uint8_t> stateTag = {});

// Why a tag could not be changed, in the words of the failure report (Swedish).
// error: the system's errno behind it, 0 for none.
QString ID3v2StatusText(ID3v2Status status, int error = 0);
