#pragma once
// Included ahead of every test program's source (trelix_tests): QTEST_MAIN,
// QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN run the test object through
// ExecutaTestes instead of QTest::qExec.
#include <QtTest>

namespace trelix {

// Runs the test object as QTest::qExec does, and besides:
// - an exception that escapes a test function is that case's failure
//   (QtTest reports it and ends the run): the data rows and functions after
//   it still run;
// - when nothing failed and a case was skipped (QSKIP), prints the line
//   "TRELIX: caso(s) pulado(s)", so that ctest reports the program as skipped
//   (SKIP_REGULAR_EXPRESSION), not as passed.
// Returns the number of failures (at most 127).
int ExecutaTestes(QObject* objeto, int argc, char** argv);

}  // namespace trelix

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                 \
  int main(int argc, char* argv[]) {                                        \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();     \
    __VA_ARGS__                                                              \
    TestObject tc;                                                           \
    QTEST_SET_MAIN_SOURCE_PATH                                               \
    return trelix::ExecutaTestes(&tc, argc, argv);                           \
  }
