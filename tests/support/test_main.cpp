#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  // Set before the application exists so that no test needs a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
