#pragma once
// Records shared by the main window's operations.
#include <cstdint>
#include <string>

#include "formats/TagLocator.h"

namespace Morv {

// What the quick probe found at the two ends of a file.
enum TagKinds : std::uint8_t {
  TagKindNone = 0,  // neither tag
  TagKindV1 = 1,    // an ID3v1 block at the end only
  TagKindV2 = 2,    // an ID3v2 tag at the start only
  TagKindBoth = 3,  // both
};
inline constexpr bool HasId3v1(std::uint8_t kind) { return kind == TagKindV1 || kind == TagKindBoth; }
inline constexpr std::uint8_t TagKindOf(const TagsFound& found) {
  if (found.ID3v2) return found.ID3v1 ? TagKindBoth : TagKindV2;
  return found.ID3v1 ? TagKindV1 : TagKindNone;
}

// Result of the quick probe and of the details panel for one file.
struct TID3Svar {
  std::uint8_t TagKind = TagKindNone;  // TagKinds
  std::uint8_t Layer = 0;              // 1, 2, 3; 0 unknown
  std::string VersionText;             // "MPEG 1.0", "MPEG 2.0", "MPEG 2.5" or empty
  std::uint8_t ProtectionBit = 0;      // as stored (1 = no CRC)
  std::int32_t SampleRate = 0;         // Hz; 0 unknown
  std::uint8_t ChannelMode = 255;      // 3 stereo, 1 joint, 2 dual, 0 mono, 255 unknown
  std::int32_t BitRate = 0;            // kbit/s, filled by the details panel
  std::string TimeText;                // "M:SS", filled by the details panel
  bool VbrFlag = false;                // filled by the details panel
};

// Result of the player check.
struct WinampSvar {
  bool Running = false;  // the player runs
};

}  // namespace Morv
