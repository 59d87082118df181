#pragma once
// The program's persisted settings: one INI file per user,
// $XDG_CONFIG_HOME/Morvanta/MorvID3.ini, read at start-up and written at exit.
//
// Values are looked up by name (the constants in SettingsValue). Everything in
// an INI file is text, so each read says whether the stored text can be taken
// as the type asked for: a missing value and one that cannot be read as that
// type both give std::nullopt, and the caller keeps its default. contains()
// tells the two apart where that matters.
#include <QAnyStringView>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QSettings;

// The names of the sixteen values written at exit, and of the two read only.
namespace SettingsValue {
inline constexpr char ActFolder[] = "ActFolder";
inline constexpr char MoveFolder[] = "MoveFolder";
inline constexpr char WindowX[] = "WindowX";
inline constexpr char WindowY[] = "WindowY";
inline constexpr char WindowW[] = "WindowW";
inline constexpr char MP3WindowX[] = "MP3WindowX";
inline constexpr char MP3WindowY[] = "MP3WindowY";
inline constexpr char MP3WindowW[] = "MP3WindowW";
inline constexpr char MP3WindowH[] = "MP3WindowH";
inline constexpr char Id3WindowX[] = "Id3WindowX";
inline constexpr char Id3WindowY[] = "Id3WindowY";
inline constexpr char ID3Show[] = "ID3Show";
inline constexpr char MP3Show[] = "MP3Show";
inline constexpr char SplashTime[] = "SplashTime";
inline constexpr char DblKlick[] = "DblKlick";
// Whether tag writes keep a file's ID3v2 tag in step with its ID3v1 block.
inline constexpr char KeepID3v2InStep[] = "KeepID3v2InStep";

inline constexpr std::array<const char*, 16> All = {
    ActFolder,  MoveFolder, WindowX,    WindowY, WindowW, MP3WindowX, MP3WindowY, MP3WindowW,
    MP3WindowH, Id3WindowX, Id3WindowY, ID3Show, MP3Show, SplashTime, DblKlick,   KeepID3v2InStep};

// The addresses of the update check: read with their defaults when missing,
// never written, so that a value set by hand is the only one in the file.
inline constexpr char ConnectionTestURL[] = "ConnectionTestURL";
inline constexpr char UpdateURL[] = "UpdateURL";
}  // namespace SettingsValue

class SettingsStore {
 public:
  // Opens the user's settings file, creating its folder when missing. Fails
  // (nullopt) when the file can be neither read and written nor created.
  static std::optional<SettingsStore> Open();
  // The same for an explicit INI file.
  static std::optional<SettingsStore> OpenFile(const QString& path);
  // Where open() keeps the settings.
  static QString UserFilePath();

  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  ~SettingsStore();  // writes what is pending, like close()

  QString FilePath() const;
  bool Contains(QAnyStringView name) const;

  // Text as stored. nullopt: missing, or a value that is not plain text
  // (a list or binary data written by hand).
  std::optional<QString> ReadString(QAnyStringView name) const;
  // A decimal 32-bit number (surrounding blanks allowed). nullopt: missing,
  // not a number, or out of range.
  std::optional<qint32> ReadInteger(QAnyStringView name) const;
  // A number, any non-zero value being true; "true" and "false" are accepted
  // too. nullopt: missing or neither.
  std::optional<bool> ReadBoolean(QAnyStringView name) const;

  void WriteString(QAnyStringView name, const QString& value);
  void WriteInteger(QAnyStringView name, qint32 value);
  // Stored as the number 1 or 0.
  void WriteBoolean(QAnyStringView name, bool value);

  // Writes pending changes to the file; false when that failed. The store
  // stays usable.
  bool Close();

 private:
  explicit SettingsStore(std::unique_ptr<QSettings> settings);
  static std::optional<SettingsStore> Checked(std::unique_ptr<QSettings> settings);

  std::unique_ptr<QSettings> settings_;
};
