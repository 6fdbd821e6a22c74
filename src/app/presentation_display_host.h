#pragma once

// Our stand-in for a platform presentation-display service: runs the second
// engine (its own QML engine) in a window on an external screen and switches
// its pages by route name. It works on the settings handle of the window that
// starts it: a second handle's copy would drop that window's keys when it
// saved one (the card road's certificate pins).

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/start_seams.h"
#include "core/date_time.h"

class QQmlApplicationEngine;
class QQuickWindow;
class QScreen;

namespace kelth {

class DialogService;
class Scale;
class SecondaryScreenPaymentService;
class Translator;
class TimerSource;
class SecondaryScreenPrintService;
class SendEReceipt;
namespace display {
class DisplayContext;
struct DisplayServices;
}

class SecondaryDisplayRouter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the presentation-display host")
  Q_PROPERTY(QString routeName READ routeName NOTIFY routeChanged)
  Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY routeChanged)
  Q_PROPERTY(bool known READ known NOTIFY routeChanged)
  Q_PROPERTY(QString missingText READ missingText NOTIFY routeChanged)
  Q_PROPERTY(QVariant data READ data NOTIFY dataChanged)

 public:
  explicit SecondaryDisplayRouter(QObject* parent = nullptr);

  QString routeName() const { return m_routeName; }
  QUrl pageUrl() const { return m_pageUrl; }
  bool known() const { return m_known; }
  QString missingText() const;
  QVariant data() const { return m_data; }

  Q_INVOKABLE void navigate(const QString& routeName);
  // The route shown before this one again, empty until its next delivery
  // (nothing when there was none).
  Q_INVOKABLE void back();
  void setData(const QVariant& data);

 Q_SIGNALS:
  void routeChanged();
  void dataChanged();

 private:
  QString m_routeName;
  QString m_previous;
  QUrl m_pageUrl;
  bool m_known = false;
  QVariant m_data;
};

// What the display's clocks and carousels run on: none, the Qt event loop
// and the local clock.
struct PresentationDisplayDeps {
  TimerSource* timers = nullptr;
  std::function<DateTime()> clock;
  std::shared_ptr<const Translator> translator;  // the card road's texts; none: English
  std::shared_ptr<TimerSource> eReceiptTimers;   // the text receipt's wait; none: the Qt event loop
};

// A fixed walk through the display's routes (the demo's): each step shows a
// route, hands it one delivery and holds it.
struct DisplayWalkStep {
  QString route;
  QVariant data;  // none: no delivery
  std::chrono::milliseconds hold{3000};
};
// A JSON list of {"route": text, "data": any, "holdMs": number}; none (and
// `error` set) for anything else.
std::optional<std::vector<DisplayWalkStep>> parseDisplayWalk(const QByteArray& json, QString* error = nullptr);

class PresentationDisplayHost : public QObject {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{1280, 720};

  // `storage`: the starting window's own handle on the settings store.
  PresentationDisplayHost(StartSeams seams, std::shared_ptr<LocalStorage> storage, PresentationDisplayDeps deps = {},
                          QObject* parent = nullptr);
  ~PresentationDisplayHost() override;

  // The second engine's entry: runs only in mode "pos" (the flavour's);
  // false when it ran nothing.
  bool secondaryDisplayMain(const std::string& flavorMode, QScreen* screen = nullptr);

  SecondaryDisplayRouter& router() { return m_router; }
  QQuickWindow* window() const;
  // Runs the walk's steps on the event loop, once or round and round;
  // `stepShown` after each step is shown, `walkDone` after a single pass.
  void walk(std::vector<DisplayWalkStep> steps, bool repeat);
  // The window's one dialog host (its AlertHost shows it); none before it runs.
  DialogService* dialogs() const { return m_dialogs.get(); }
  display::DisplayContext* context() const { return m_context.get(); }
  QQmlApplicationEngine* engine() const { return m_engine.get(); }
  // The card road of the card page; none before it runs.
  const SecondaryScreenPaymentService* payments() const { return m_payments.get(); }
  // What the card and receipt pages run on (their held approvals among it).
  display::DisplayServices* services() const { return m_services.get(); }

 Q_SIGNALS:
  void stepShown(const QString& route);
  void walkDone();

 private:
  void walkStep(std::size_t index);

  std::vector<DisplayWalkStep> m_walk;
  bool m_walkRepeats = false;
  quint64 m_walkSerial = 0;
  StartSeams m_seams;
  PresentationDisplayDeps m_deps;
  SecondaryDisplayRouter m_router;
  std::shared_ptr<LocalStorage> m_storage;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<DialogService> m_dialogs;
  std::unique_ptr<Scale> m_scale;
  std::unique_ptr<display::DisplayContext> m_context;
  std::unique_ptr<SecondaryScreenPaymentService> m_payments;
  std::unique_ptr<SecondaryScreenPrintService> m_print;
  std::unique_ptr<SendEReceipt> m_eReceipt;
  std::unique_ptr<display::DisplayServices> m_services;
  // Last, so it goes first: its bindings read the objects above.
  std::unique_ptr<QQmlApplicationEngine> m_engine;
};

}  // namespace kelth
