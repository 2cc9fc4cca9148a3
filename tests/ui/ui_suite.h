// The window suites share one test program (one link instead of one per
// suite); its first argument names the suite to run, so each suite still runs
// in a process of its own and a failure names it.
#pragma once

#include <QApplication>
#include <QTest>

namespace ui_suite {

using Main = int (*)(int argc, char** argv);
// Registers a suite under the stem of its source file ("documents_test").
bool Register(const char* sourceFile, Main main);

// What QTEST_MAIN does for one test object.
template <typename TestObject>
int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestObject test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace ui_suite

// In place of QTEST_MAIN in a window suite.
#define TRALVO_UI_SUITE(TestObject) \
  static const bool registered_##TestObject = ui_suite::Register(__FILE__, &ui_suite::Run<TestObject>);
