#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "tests/common/test_environment.h"

int main(int argc, char** argv) {
  testenv::Prepare();
  // The program's windows are on the X server: the suite looks at them with xcb.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
