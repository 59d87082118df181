#include "ID3v2Upgrade.h"

#include <array>
#include <string>

namespace {

struct IdPair {
  const char* v22;
  const char* v23;
};

// The frames of the 2.2 standard whose content 2.3 keeps as it is, and the
// ones iTunes added to 2.2 (sort orders, compilation, grouping, podcast
// frames) with the ids it uses for them in 2.3.
constexpr std::array<IdPair, 74> kIds = {{
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"},
    {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"POP", "POPM"}, {"REV", "RVRB"},
    {"RVA", "RVAD"}, {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"},
    {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"},
    {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"},
    {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"},
    {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"},
    {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"},
    {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"},
    {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
    {"TCP", "TCMP"}, {"TST", "TSOT"}, {"TSA", "TSOA"}, {"TSP", "TSOP"}, {"TS2", "TSO2"}, {"TSC", "TSOC"},
    {"GP1", "GRP1"}, {"MVN", "MVNM"}, {"MVI", "MVIN"}, {"PCS", "PCST"}, {"TCT", "TCAT"}, {"TDS", "TDES"},
    {"TID", "TGID"}, {"WFD", "WFED"},
}};

std::vector<std::uint8_t> Frame23(std::string_view id, std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> frame(id.begin(), id.end());
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(size >> shift));
  frame.insert(frame.end(), {0, 0});
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// PIC: encoding, image format (3 letters), picture type, description, data.
// APIC: encoding, MIME type ending in a zero byte, picture type, description, data.
std::optional<std::vector<std::uint8_t>> UpgradePicture(std::span<const std::uint8_t> body) {
  if (body.size() < 5) return std::nullopt;
  const std::string format(body.begin() + 1, body.begin() + 4);
  std::string mime;
  if (format == "JPG") {
    mime = "image/jpeg";
  } else if (format == "-->") {
    mime = format;  // the picture is a link, in both versions
  } else {
    mime = "image/";
    for (char c : format) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
      mime += c;
    }
  }
  std::vector<std::uint8_t> apic{body[0]};
  apic.insert(apic.end(), mime.begin(), mime.end());
  apic.push_back(0);
  apic.insert(apic.end(), body.begin() + 4, body.end());
  return Frame23("APIC", apic);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> UpgradeID3v22Frame(std::string_view id, std::span<const std::uint8_t> body) {
  // An empty frame stays empty under its new id.
  if (id == "PIC") return body.empty() ? Frame23("APIC", body) : UpgradePicture(body);
  for (const IdPair& ids : kIds)
    if (id == ids.v22) return Frame23(ids.v23, body);
  return std::nullopt;
}
