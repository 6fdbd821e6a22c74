#include "tests/ui/support/screenshot_support.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGui/qtestsupport_gui.h>

#include <gtest/gtest.h>

#include "app/qml_setup.h"
#include "ui/controls/i18n.h"

namespace kelth::testing {

// The mode goes both to the bed and to the lookup of the design size, so the two agree.
ScreenshotBench::ScreenshotBench(std::string mode) : m_bed(mode), m_designSize(Scale::designSizeForMode(mode)) {
  // Offscreen windows render in software, so a grab works without a GPU.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  Endpoint endpoint;
  endpoint.host = "127.0.0.1";
  endpoint.port = m_bed.server.port();
  endpoint.printPort = m_bed.printServer.port();
  // The context comes first, with its language and store, because the engine is then given what
  // the context exposes. The scale is attached last, still before a page can load.
  m_context = std::make_unique<WindowContext>(endpoint);
  m_context->i18n().load(Translations::kFallbackLanguage);
  m_context->storeOpened(m_bed.storage);
  m_engine = std::make_unique<QQmlEngine>();
  prepareQmlEngine(*m_engine);
  m_context->exposeToQml(*m_engine);
  m_scale.setDesignSize(m_designSize);
  m_scale.attachTo(*m_engine);
}

ScreenshotBench::~ScreenshotBench() {
  // The engine goes while the context and the scale it was wired to still exist.
  m_engine.reset();
}

QImage ScreenshotBench::shoot(const QUrl& page, QSize windowSize, const QVariantMap& properties) {
  return grab(page, windowSize, properties, false);
}

QImage ScreenshotBench::shootDialog(const QUrl& page, QSize windowSize, const QVariantMap& properties) {
  return grab(page, windowSize, properties, true);
}

QImage ScreenshotBench::grab(const QUrl& page, QSize windowSize, const QVariantMap& properties, bool dialog) {
  // Set before the page is created, so its first bindings already see the scale of this window.
  m_scale.setWindowSize(windowSize);
  QQuickWindow window;
  window.resize(windowSize);
  window.setColor(Qt::white);

  QQmlComponent pageComponent(m_engine.get(), page);
  // The properties are in place before the page completes, so its bindings and start-up handlers
  // find the controller.
  std::unique_ptr<QObject> pageObject(pageComponent.createWithInitialProperties(properties));
  auto* pageItem = qobject_cast<QQuickItem*>(pageObject.get());
  // A root that loads but is not an item, such as a Window, ends here too.
  if (!pageItem) {
    qWarning("screenshot: %s did not load: %s", qPrintable(page.toString()), qPrintable(pageComponent.errorString()));
    return {};
  }
  if (dialog) {
    // The barrier under the dialog, as the window's dialogs darken it.
    window.setColor(QColor(0x80, 0x80, 0x80));
    // Only a missing size is filled in. A body given 800 wide in a 2048 window keeps its width and
    // lands at x = (2048 - 800) / 2 = 624.
    if (pageItem->width() <= 0) pageItem->setWidth(pageItem->implicitWidth());
    if (pageItem->height() <= 0) pageItem->setHeight(pageItem->implicitHeight());
    pageItem->setParentItem(window.contentItem());
    pageItem->setPosition({(windowSize.width() - pageItem->width()) / 2, (windowSize.height() - pageItem->height()) / 2});
  } else {
    pageItem->setParentItem(window.contentItem());
    pageItem->setSize(windowSize);
  }

  // Created after the page, so it is the later child and paints over a page of equal z.
  QQmlComponent hostComponent(m_engine.get());
  hostComponent.setData("import QtQuick\nimport Kelth.Controls\nAlertHost {}", QUrl());
  std::unique_ptr<QObject> host(hostComponent.create());
  if (auto* hostItem = qobject_cast<QQuickItem*>(host.get())) hostItem->setParentItem(window.contentItem());

  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return {};
  QTest::qWait(100);  // images, text layout and popups settle
  QImage image = window.grabWindow();
  // The window's content item is only the visual parent and does not own these two, so they are
  // deleted here while the window still stands.
  host.reset();
  pageObject.reset();
  return image;
}

// Returns an empty path when the write fails. Without the environment variable the PNG lands in a
// temporary folder that goes with the bench.
QString ScreenshotBench::save(const QImage& image, const QString& name) {
  QString folder = qEnvironmentVariable("KELTH_SCREENSHOT_DIR");
  if (folder.isEmpty()) folder = m_folder.path();
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(name + ".png");
  if (!image.save(path, "PNG")) return {};
  return path;
}

void ScreenshotBench::keep(const QImage& shot, const QString& name) {
  ASSERT_FALSE(shot.isNull()) << name.toStdString();
  // Counts changes between neighbouring samples, not distinct colours. `last` starts at 0, so an
  // all-white window counts 1 and fails, while white, black, white counts 3 and passes.
  int colours = 0;
  QRgb last = 0;
  for (int y = 0; y < shot.height() && colours < 3; y += 7) {
    for (int x = 0; x < shot.width() && colours < 3; x += 7) {
      if (shot.pixel(x, y) != last) {
        last = shot.pixel(x, y);
        ++colours;
      }
    }
  }
  // Does not stop the test, so the PNG of a blank shot is still written for a look.
  EXPECT_GE(colours, 3) << name.toStdString();
  const QString path = save(shot, name);
  EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// Replaces a "controller" already in `more`. The controller stays the caller's and must outlive
// the page.
QVariantMap withController(QObject* controller, QVariantMap more) {
  more["controller"] = QVariant::fromValue(controller);
  return more;
}

}  // namespace kelth::testing
