// The back office's second visit: from the tap to the first frame painted
// with the kept page (the 500 ms wait of the page aside). The page was
// loaded on the first visit; a visit makes the page's place anew, the page
// puts its view there, and the window paints it.
// Run as root (CI), the engine's sandbox cannot start: run the program with
// QTWEBENGINE_DISABLE_SANDBOX=1 in its environment there.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "web/engine_web_page.h"
#include "web/web_pages_server.h"

namespace {

using kelth::EngineWebPage;

void BM_BackOfficeSecondVisitToFirstFrame(benchmark::State& state) {
  kelth::testing::WebPagesServer server;
  QQmlEngine engine;
  QQmlComponent windowComponent(&engine);
  windowComponent.setData("import QtQuick\nWindow { width: 1024; height: 768; visible: true; color: 'white'\n"
                          "  Item { objectName: 'stage'; anchors.fill: parent } }",
                          QUrl());
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(windowComponent.create()));
  QQuickItem* stage = window->contentItem()->childItems().value(0);
  QTest::qWaitForWindowExposed(window.get());

  kelth::WebPageOptions options;
  options.javaScript = true;
  EngineWebPage page(options);
  page.initialise();
  page.load(server.url("/passport/login"));
  QQmlComponent host(&engine, page.view());
  // The first visit: loaded and painted once.
  std::unique_ptr<QQuickItem> place(qobject_cast<QQuickItem*>(host.createWithInitialProperties({{"page", QVariant::fromValue<QObject*>(&page)}})));
  place->setParentItem(stage);
  place->setSize(stage->size());
  QTest::qWaitFor([&] { return page.item() && page.item()->property("loadProgress").toInt() == 100; }, 20000);
  QTest::qWait(300);

  bool swapped = false;
  QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { swapped = true; });
  for (auto _ : state) {
    place.reset();  // left for the home page
    QTest::qWait(5);
    swapped = false;
    QElapsedTimer clock;
    clock.start();
    place.reset(qobject_cast<QQuickItem*>(host.createWithInitialProperties({{"page", QVariant::fromValue<QObject*>(&page)}})));
    place->setParentItem(stage);
    place->setSize(stage->size());
    while (!swapped) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  if (server.hits["/passport/login"] != 1) state.SkipWithError("the second visit loaded the page again");
}
BENCHMARK(BM_BackOfficeSecondVisitToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  kelth::initialiseWebEngine();
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
