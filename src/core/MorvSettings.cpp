/*
 * Turns the stored settings into a MorvSettings, falling back to defaults value by value, writes
 * them back, and works out where the main window, the MP3 list and the tag editor go when the main
 * window is first shown. Load must come before PlaceWindows, which reads the positions and the
 * PositionsRead flag that Load fills in. A store that could not be opened gives the defaults with
 * StoreAvailable false, and the folders then stay empty.
 */
#include "MorvSettings.h"

#include <QDir>

#include "platform/NativeNames.h"
#include "platform/SettingsStore.h"

namespace {

// An empty path counts as no folder without asking the file system.
bool IsFolder(const QString& path) { return !path.isEmpty() && IsFolderPath(path); }

}  // namespace

MorvSettings MorvSettings::Load(std::optional<SettingsStore>& store, const QString& programFolder) {
  namespace V = SettingsValue;
  MorvSettings s;
  // Without a store nothing is read: the folders stay empty and PositionsRead stays false, so
  // PlaceWindows centres the windows.
  if (!store) return s;
  s.StoreAvailable = true;
  if (auto v = store->ReadString(V::ActFolder)) s.ActFolder = *v;
  if (auto v = store->ReadString(V::MoveFolder)) s.MoveFolder = *v;
  // Checked after both reads, so a folder that was never stored (empty) and one that no longer
  // exists both fall back to programFolder.
  if (!IsFolder(s.ActFolder)) s.ActFolder = programFolder;
  if (!IsFolder(s.MoveFolder)) s.MoveFolder = programFolder;

  // Any one value present sets PositionsRead; the missing ones keep 0, so a stored WindowX alone
  // gives a main window at that x with width 0.
  auto placement = [&](const char* name, int& field) {
    if (auto v = store->ReadInteger(name)) {
      field = *v;
      s.PositionsRead = true;
    }
  };
  placement(V::WindowX, s.WindowX);
  placement(V::WindowY, s.WindowY);
  placement(V::WindowW, s.WindowW);
  placement(V::MP3WindowX, s.MP3WindowX);
  placement(V::MP3WindowY, s.MP3WindowY);
  placement(V::MP3WindowW, s.MP3WindowW);
  placement(V::MP3WindowH, s.MP3WindowH);
  placement(V::Id3WindowX, s.Id3WindowX);
  placement(V::Id3WindowY, s.Id3WindowY);

  if (auto v = store->ReadBoolean(V::ID3Show)) s.ID3Show = *v;
  if (auto v = store->ReadBoolean(V::MP3Show)) s.MP3Show = *v;
  // A splash time below one second would keep the main window from ever
  // appearing, one of millions of seconds overflows the timer's milliseconds,
  // and an action outside the three names none: keep the defaults.
  if (auto v = store->ReadInteger(V::SplashTime); v && *v >= SplashTimeMin && *v <= SplashTimeMax) s.SplashTime = *v;
  // Read from the key DblKlick; a stored 3 or -1 is ignored and ActionMode stays at its default.
  if (auto v = store->ReadInteger(V::DblKlick); v && *v >= 0 && *v <= 2) s.ActionMode = *v;
  if (auto v = store->ReadBoolean(V::KeepID3v2InStep)) s.KeepID3v2InStep = *v;
  return s;
}

// PositionsRead and StoreAvailable are not written: only Load derives them, and after a save the
// next Load reads all nine positions.
void MorvSettings::Save(SettingsStore& store) const {
  namespace V = SettingsValue;
  store.WriteString(V::ActFolder, ActFolder);
  store.WriteString(V::MoveFolder, MoveFolder);
  store.WriteInteger(V::WindowX, WindowX);
  store.WriteInteger(V::WindowY, WindowY);
  store.WriteInteger(V::WindowW, WindowW);
  store.WriteInteger(V::MP3WindowX, MP3WindowX);
  store.WriteInteger(V::MP3WindowY, MP3WindowY);
  store.WriteInteger(V::MP3WindowW, MP3WindowW);
  store.WriteInteger(V::MP3WindowH, MP3WindowH);
  store.WriteInteger(V::Id3WindowX, Id3WindowX);
  store.WriteInteger(V::Id3WindowY, Id3WindowY);
  store.WriteInteger(V::SplashTime, SplashTime);
  store.WriteInteger(V::DblKlick, ActionMode);
  store.WriteBoolean(V::ID3Show, ID3Show);
  store.WriteBoolean(V::MP3Show, MP3Show);
  store.WriteBoolean(V::KeepID3v2InStep, KeepID3v2InStep);
}

WindowPlacement PlaceWindows(const MorvSettings& s, const QSize& screen, const QRect& designedMain,
                             const QRect& designedMp3, const QPoint& designedEditor) {
  WindowPlacement p;
  // A coordinate is kept only when below the screen's width or height: on a 1920-wide screen a
  // stored x of 2000 gives the designed x, while 1900 is kept, and so is a negative x. Widths and
  // heights are taken as stored, except the main window's height, which is always the designed
  // one.
  if (s.PositionsRead) {
    auto edge = [](int stored, int limit, int designed) { return stored < limit ? stored : designed; };
    p.Main = QRect(edge(s.WindowX, screen.width(), designedMain.x()),
                   edge(s.WindowY, screen.height(), designedMain.y()), s.WindowW, designedMain.height());
    p.Mp3List = QRect(edge(s.MP3WindowX, screen.width(), designedMp3.x()),
                      edge(s.MP3WindowY, screen.height(), designedMp3.y()), s.MP3WindowW, s.MP3WindowH);
    p.TagEditor = QPoint(edge(s.Id3WindowX, screen.width(), designedEditor.x()),
                         edge(s.Id3WindowY, screen.height(), designedEditor.y()));
    return p;
  }
  // First start: the main window centred at its designed size, the MP3 list
  // over it, the tag editor against its right edge.
  const int w = designedMain.width(), h = designedMain.height();
  // A 1920x1080 screen and a 600x400 design put the main window at 960 - 300 = 660, 540 - 200 =
  // 340.
  p.Main = QRect(screen.width() / 2 - w / 2, screen.height() / 2 - h / 2, w, h);
  p.Mp3List = QRect(p.Main.x(), p.Main.y(), 537, 444);
  // The editor's x is the main window's right edge: 660 + 600 = 1260 in the example above.
  p.TagEditor = QPoint(p.Main.x() + p.Main.width(), p.Main.y());
  return p;
}
