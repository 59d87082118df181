/*
 * Keeps the fixture's order around each test function. init gives each test function a fresh home
 * and dialog script before SetUp. Form() starts the window only once, moves its tree when needed,
 * then calls Started. cleanup closes the window, runs TearDown and checks the script before
 * anything is freed.
 */
#include "WindowTest.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "StartMainWindow.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/SettingsStore.h"

WindowTest::WindowTest() = default;

WindowTest::~WindowTest() = default;

QString WindowTest::StartFolder() const { return home_->path(); }

TMorvForm& WindowTest::Form() const {
  if (!form_) {
    form_ = StartMainWindow(home_->filePath("data"), StartFolder());
    const QString shown = ShownFolder();
    // The tree is moved only when ShownFolder differs from StartFolder, so in the default case the
    // window stays as it started.
    if (shown != StartFolder()) ByName<FolderTree>(*form_, "DirectoryListBox1")->SetDirectory(shown);
    // Started is not const, and Form() is. The cast lets a const caller start the window, just as
    // the mutable form_ does.
    const_cast<WindowTest*>(this)->Started();
  }
  return *form_;
}

void WindowTest::CloseForm() {
  if (!form_) return;
  BeforeClose();
  form_->close();
  form_.reset();
}

void WindowTest::init() {
  home_ = std::make_unique<QTemporaryDir>();
  QFile::remove(SettingsStore::UserFilePath());
  dialogs_ = std::make_unique<FakeDialogs>();
  SetUp();
}

void WindowTest::cleanup() {
  if (form_) {
    CloseForm();
  } else {
    // BeforeClose runs even when the test never started the window, so that hook must not assume a
    // window exists.
    BeforeClose();
  }
  // The window may have made a folder under home_ current. The current folder is moved off it
  // before home_ is removed below.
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
