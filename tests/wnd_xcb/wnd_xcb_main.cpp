#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "tests/common/test_environment.h"

int main(int argc, char** argv) {
  testenv::Prepare();
  // This suite is about the X server: xcb instead of offscreen.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
