#include "WindowTest.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "mainwindow/MorvMP3Unit.h"
#include "platform/SettingsStore.h"

WindowTest::WindowTest() = default;

WindowTest::~WindowTest() = default;

void WindowTest::init() {
  home_ = std::make_unique<QTemporaryDir>();
  QFile::remove(SettingsStore::UserFilePath());
  dialogs_ = std::make_unique<FakeDialogs>();
  SetUp();
}

void WindowTest::cleanup() {
  BeforeClose();
  if (form_) {
    form_->close();
    form_.reset();
  }
  QDir::setCurrent(QDir::tempPath());
  TearDown();
  // Checked before anything is freed, and each on its own: a failure here
  // still lets the rest of the cleanup run.
  [this] { QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n'))); }();
  [this] { QCOMPARE(dialogs_->pending(), std::size_t(0)); }();
  dialogs_.reset();
  home_.reset();
  QFile::remove(SettingsStore::UserFilePath());
}
