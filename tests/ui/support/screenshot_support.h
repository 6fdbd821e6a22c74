#pragma once

// Screenshots of pages for review: a page opened in an offscreen window at a
// front end's design size (or any other size, to check the scaling), its
// engine wired to a window context against the stand-in local server with
// the sample store, the window's AlertHost over it. The PNG goes into
// KELTH_SCREENSHOT_DIR, else the test's temporary folder.
//   ScreenshotBench bench;
//   QImage shot = bench.shoot(QUrl("qrc:/Kelth/Pos/HomePage.qml"), Scale::kStaffPosSize,
//                             {{"controller", QVariant::fromValue(&controller)}});
//   bench.save(shot, "HomePage_2048x1536");

#include <QImage>
#include <QQmlEngine>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <string>

#include "app/window_context.h"
#include "core/http_test_support.h"
#include "ui/controls/scale.h"

namespace kelth::testing {

// "2048x1536": the size part of a screenshot's name.
inline QString sizeName(QSize size) { return QString("%1x%2").arg(size.width()).arg(size.height()); }

class ScreenshotBench {
 public:
  // `mode`: the stored posMode, which also gives the design size.
  explicit ScreenshotBench(std::string mode = "pos");
  ~ScreenshotBench();

  HttpTestBed& bed() { return m_bed; }
  WindowContext& context() { return *m_context; }
  QQmlEngine& engine() { return *m_engine; }
  QSize designSize() const { return m_designSize; }

  // The page's frame in a window of `windowSize`; empty when the page does
  // not load (the QML errors are logged).
  QImage shoot(const QUrl& page, QSize windowSize, const QVariantMap& properties = {});
  // The same for a dialog body: centred over the dimmed screen at its own
  // size (its implicit size unless `properties` give width and height).
  QImage shootDialog(const QUrl& page, QSize windowSize, const QVariantMap& properties = {});
  // The path written: <folder>/<name>.png.
  QString save(const QImage& image, const QString& name);
  // Saves the shot and checks that it holds a page, not a blank window.
  void keep(const QImage& shot, const QString& name);

 private:
  QImage grab(const QUrl& page, QSize windowSize, const QVariantMap& properties, bool dialog);
  HttpTestBed m_bed;
  std::unique_ptr<WindowContext> m_context;
  Scale m_scale{Scale::kStaffPosSize};
  std::unique_ptr<QQmlEngine> m_engine;
  QSize m_designSize;
  QTemporaryDir m_folder;
};

// A page's properties: its controller and `more`.
QVariantMap withController(QObject* controller, QVariantMap more = {});

}  // namespace kelth::testing
