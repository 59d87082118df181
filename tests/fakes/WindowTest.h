#pragma once
// The fixture of the tests that start the main window. Each test function
// gets a fresh home folder, no stored settings and dialogs answered from a
// script (dialogs_); a window it started in form_ is closed afterwards. The
// cleanup fails the test function on a question nobody scripted and on a
// scripted answer that no question took, whatever the test adds of its own.
//
//   class TestSomething : public WindowTest {
//     Q_OBJECT
//     void SetUp() override { QDir(home_->path()).mkpath("music"); }
//    private slots:
//     void something();
//   };
//   QUINDLE_WINDOW_TEST_MAIN(TestSomething)
#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "FakeDialogs.h"
#include "WindowTestMain.h"

class TMorvForm;

class WindowTest : public QObject {
  Q_OBJECT

 public:
  WindowTest();
  ~WindowTest() override;

 protected:
  // What a test needs besides, in this order around each test function:
  // SetUp once home_ and dialogs_ exist; BeforeClose while form_ is still
  // open (let go of what points into it); TearDown once it is closed, before
  // the dialogs are checked and home_ goes.
  virtual void SetUp() {}
  virtual void BeforeClose() {}
  virtual void TearDown() {}

  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<TMorvForm> form_;

 private slots:
  void init();
  void cleanup();
};
