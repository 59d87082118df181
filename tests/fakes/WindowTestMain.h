#pragma once
// The main() of the window tests: QUINDLE_WINDOW_TEST_MAIN(TestClass) in
// place of QTEST_MAIN. The platform is the one QT_QPA_PLATFORM or -platform
// names, offscreen when neither does, so that a test started by hand needs no
// display. The settings and data of the run stay in a temporary folder and
// never touch the user's own. A test that must prepare more before the
// application exists gives its class a static initMain(), as with QTEST_MAIN.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class WindowTestEnvironment {
 public:
  WindowTestEnvironment();

 private:
  QTemporaryDir home_;
};

template <class Test>
int RunWindowTest(int argc, char** argv) {
  const WindowTestEnvironment environment;
  if constexpr (requires { Test::initMain(); }) Test::initMain();
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

#define QUINDLE_WINDOW_TEST_MAIN(Test)      \
  int main(int argc, char** argv) {         \
    QTEST_SET_MAIN_SOURCE_PATH              \
    return RunWindowTest<Test>(argc, argv); \
  }
