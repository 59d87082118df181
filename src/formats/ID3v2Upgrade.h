#pragma once
// A 2.2 frame in its 2.3 form, for a 2.2 tag that the writer turns into a 2.3
// one. The content stays byte for byte except in a picture, whose
// three-letter image format becomes a MIME type. A frame without a 2.3 form
// (an encrypted meta frame, a link naming a three-letter frame, an id no
// standard or widespread writer defines) gives nothing: the caller then
// leaves the whole tag alone rather than lose it.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// id: the three letters; body: the content. The result is a whole 2.3 frame,
// header (no flags) included.
std::optional<std::vector<std::uint8_t>> UpgradeID3v22Frame(std::string_view id, std::span<const std::uint8_t> body);
