#include "FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

#include "Shell.h"

namespace {

constexpr int kXdgMimeTimeoutMs = 2000;

// The keys of the [Desktop Entry] group as written (string escapes not yet
// undone), the first of each name; other groups (desktop actions) have Exec
// lines of their own that do not count.
QHash<QString, QString> EntryValues(const QString& text) {
  QHash<QString, QString> values;
  bool inEntry = false;
  for (const QString& raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[')) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry || line.startsWith(u'#')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    const QString key = QStringView(line).left(eq).trimmed().toString();
    if (!values.contains(key)) values.insert(key, line.mid(eq + 1).trimmed());
  }
  return values;
}

// The string escapes of desktop files (\s \n \t \r \\), applied before the
// quoting rules of the Exec key.
QString UnescapeValue(const QString& v) {
  QString out;
  out.reserve(v.size());
  for (qsizetype i = 0; i < v.size(); ++i) {
    if (v[i] != u'\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    const QChar c = v[++i];
    if (c == u's')
      out += u' ';
    else if (c == u'n')
      out += u'\n';
    else if (c == u't')
      out += u'\t';
    else if (c == u'r')
      out += u'\r';
    else if (c == u'\\')
      out += u'\\';
    else
      out += QStringView(v).mid(i - 1, 2);  // kept for the quoting rules
  }
  return out;
}

// The name in the user's language: Name[ll_CC], then Name[ll], then Name.
QString LocalizedName(const QHash<QString, QString>& values) {
  const QString locale = QLocale::system().name();  // "sv_SE"
  for (const QString& key : {QStringLiteral("Name[%1]").arg(locale),
                             QStringLiteral("Name[%1]").arg(locale.section(u'_', 0, 0)), QStringLiteral("Name")})
    if (values.contains(key)) return UnescapeValue(values.value(key));
  return {};
}

// A text put into the command line that the expansion at the start must
// leave as it is.
QString Literal(QString text) { return text.replace(u'%', QLatin1String("%%")); }

// The arguments of the Exec line with the field codes that depend on the
// entry alone expanded: %i (two words, --icon and the icon; none without an
// icon), %c (the name), %k (where the entry is); the deprecated codes (%d %D
// %n %N %v %m) stand for nothing. The file codes (%f %F %u %U) and %% stay
// for the start (Shell::ExpandFileCodes). nullopt for a code the desktop
// entry format does not have: such a line is not to be run.
std::optional<QStringList> ExpandEntryCodes(const QStringList& words, const QString& icon, const QString& name,
                                            const QString& location) {
  QStringList out;
  for (const QString& word : words) {
    if (word == QLatin1String("%i")) {
      if (!icon.isEmpty()) out << QStringLiteral("--icon") << Literal(icon);
      continue;
    }
    QString expanded;
    bool dropped = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
      if (word[i] != u'%') {
        expanded += word[i];
        continue;
      }
      if (i + 1 == word.size()) return std::nullopt;
      const QChar code = word[++i];
      if (QStringView(u"%fFuU").contains(code)) {
        expanded += u'%';
        expanded += code;
      } else if (code == u'c') {
        expanded += Literal(name);
      } else if (code == u'k') {
        expanded += Literal(location);
      } else if (QStringView(u"dDnNvm").contains(code)) {
        dropped = word.size() == 2;  // a word of its own goes with it
      } else {
        return std::nullopt;
      }
    }
    if (!dropped) out << expanded;
  }
  return out;
}

// A word of a command line, quoted as the desktop entry format quotes it when
// it holds a reserved character (or is empty).
QString Quoted(const QString& word) {
  const QStringView reserved = u" \t\n\"'\\><~|&;$*?#()`";
  if (!word.isEmpty() && std::none_of(word.begin(), word.end(), [&](QChar c) { return reserved.contains(c); }))
    return word;
  QString out(1, u'"');
  for (const QChar c : word) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
    out += c;
  }
  return out + u'"';
}

QString ResolveProgram(const QString& program) {
  if (!program.contains(u'/')) return QStandardPaths::findExecutable(program);
  const QFileInfo info(program);
  if (info.isAbsolute() && info.isFile() && info.isExecutable()) return QDir::cleanPath(info.absoluteFilePath());
  return {};
}

}  // namespace

QString FileAssociation::CommandLine(const QString& extension) {
  const QMimeType mime =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + extension, QMimeDatabase::MatchExtension);
  if (!mime.isValid() || mime.isDefault()) return {};
  const QString id = DefaultDesktopId(mime.name());
  return id.isEmpty() ? QString() : CommandLineForDesktopId(id);
}

QString FileAssociation::DefaultDesktopId(const QString& mimeType) {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return {};
  QProcess p;
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!p.waitForFinished(kXdgMimeTimeoutMs)) {
    p.kill();
    p.waitForFinished(kXdgMimeTimeoutMs);
    return {};
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  const QString id = out.section(u'\n', 0, 0).trimmed();
  // An id is a file name; anything else (an error text) is no answer.
  return id.endsWith(QLatin1String(".desktop")) && !id.contains(u'/') ? id : QString();
}

QString FileAssociation::CommandLineForDesktopId(const QString& id, const QStringList& folders) {
  if (id.isEmpty() || id.contains(u'/')) return {};
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(id);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    return CommandLineFromDesktopEntry(QString::fromUtf8(f.readAll()), path);
  }
  return {};
}

QString FileAssociation::CommandLineFromDesktopEntry(const QString& text, const QString& location) {
  const QHash<QString, QString> values = EntryValues(text);
  const std::optional<QStringList> words = Shell::CommandWords(UnescapeValue(values.value(QStringLiteral("Exec"))));
  if (!words || words->isEmpty()) return {};
  const QString program = ResolveProgram(words->front());
  if (program.isEmpty()) return {};
  const std::optional<QStringList> arguments = ExpandEntryCodes(
      words->mid(1), UnescapeValue(values.value(QStringLiteral("Icon"))), LocalizedName(values), location);
  if (!arguments) return {};
  // The program always in quotes, so that the text between the first two is its path.
  QString line = Quoted(program);
  if (!line.startsWith(u'"')) line = u'"' + line + u'"';
  for (const QString& word : *arguments) line += u' ' + Quoted(word);
  return line;
}

QStringList FileAssociation::ApplicationFolders() {
  return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}
