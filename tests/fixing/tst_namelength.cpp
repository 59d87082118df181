// The capitalisation batch over a name that, repaired, would be longer than
// a name can be: it says so, not that the file is write-protected.
#include <QTemporaryDir>
#include <QtTest>

#include "FakeDialogs.h"
#include "TestFolder.h"
#include "fixing/Capitalisation.h"
#include "platform/NativeNames.h"

class TestNameLength : public QObject {
  Q_OBJECT

 private slots:
  void aNameThatWouldBeTooLongSaysSo();
};

void TestNameLength::aNameThatWouldBeTooLongSaysSo() {
  QTemporaryDir tmp;
  TestFolder folder(tmp.filePath("music"));
  // 130 letters of one byte each (not UTF-8): repaired, each takes two.
  const QString name = DecodeName(QByteArray(130, '\xe5') + ".mp3");
  Fx::WriteFile(EncodeName(folder.Path() + u'/' + name).toStdString(), UniqueAudio());
  FakeDialogs dialogs;
  QString journalError;
  const FailureReport report = Fixing::CapitalisationBatch(folder.Path(), {name}, nullptr, journalError);
  QCOMPARE(report.FelLista, QStringList{ShownName(name) + QString::fromUtf8(FailureCode::NameTooLong)});
  QCOMPARE(report.AntNamnfel, 1);
  QCOMPARE(report.AntSkrivfel, 0);
}

QTEST_GUILESS_MAIN(TestNameLength)
#include "tst_namelength.moc"
