#pragma once
// The fixture of the tests that start the main window. Each test function
// gets a fresh home folder, no stored settings and dialogs answered from a
// script (dialogs_). Form() starts the main window as the program starts it,
// at its first call, so a test makes its files first and then reaches for
// the window; the window is closed after the test function. The cleanup fails
// the test function on a question nobody scripted and on a scripted answer
// that no question took, whatever the test adds of its own.
//
//   class TestSomething : public WindowTest {
//     Q_OBJECT
//     void SetUp() override { QDir(home_->path()).mkpath("music"); }
//     QString ShownFolder() const override { return home_->filePath("music"); }
//    private slots:
//     void something();  // ... ByName<QAction>(Form(), "Uppdatera1")->trigger(); ...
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
  // The main window, started at the first call: its own files in
  // home_/data, StartFolder() as the folder it knows when nothing is stored,
  // and then ShownFolder() chosen in its folder tree. (A const helper of a
  // test may start it too: starting is not a change the test makes.)
  TMorvForm& Form() const;
  bool FormStarted() const { return form_ != nullptr; }
  // Closes the window (settings stored, as at the program's end); the next
  // Form() starts it again, as a new run of the program would.
  void CloseForm();

  // What a test needs besides, in this order around each test function:
  // SetUp once home_ and dialogs_ exist; StartFolder and ShownFolder when the
  // window starts, Started once it has; BeforeClose while the window is still
  // open (let go of what points into it); TearDown once it is closed, before
  // the dialogs are checked and home_ goes.
  virtual void SetUp() {}
  virtual QString StartFolder() const;
  virtual QString ShownFolder() const { return StartFolder(); }
  virtual void Started() {}
  virtual void BeforeClose() {}
  virtual void TearDown() {}

  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<FakeDialogs> dialogs_;

 private slots:
  void init();
  void cleanup();

 private:
  mutable std::unique_ptr<TMorvForm> form_;
};
