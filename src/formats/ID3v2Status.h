#pragma once
// Why a change of a file's ID3v2 tag was not made. Every status but Ok means
// the file is exactly as it was.

enum class ID3v2Status {
  Ok,
  // The tag cannot be changed safely, so it is not touched.
  NoTag,               // the file does not begin with an ID3v2 tag
  UnsupportedVersion,  // a version other than 2.2, 2.3 and 2.4
  BadHeader,           // size bytes that are not 7-bit, a revision of 0xFF
  UnknownFlags,        // header flags the version does not define, or a compressed 2.2 tag
  Unsynchronised,      // the whole tag is unsynchronised
  BadExtendedHeader,   // an extended header whose sizes or flags do not add up
  RestrictedTag,       // an extended header that carries the tag author's restrictions
  TagPastEnd,          // the tag's size reaches past the end of the file
  BadFrames,           // a frame that does not fit the tag, a bad id, or bytes after the frames that are not padding
  NonSyncsafeSizes,    // a 2.4 tag whose frame sizes are plain numbers instead of 7-bit ones
  EncodedFrame,        // a frame that would have to be replaced or read is compressed, encrypted or grouped
  EncryptedFrame,      // a frame to be read is encrypted (a reader can undo everything else)
  UnconvertibleFrame,  // a 2.2 frame that has no 2.3 form
  TooLarge,            // the new tag would pass the format's limit of 256 MiB
  HardLinked,          // the file has other names that a rebuild beside it would leave with the old bytes
  // The file could not be changed.
  OpenFailed,   // missing, not a regular file, no permission, or locked by another writer
  ReadFailed,   // the file could not be read whole
  Changed,      // the file changed, or its name was given to another file, while it was being rewritten
  Cancelled,    // the caller said no before anything was written
  WriteFailed,  // writing, syncing or renaming failed
};
