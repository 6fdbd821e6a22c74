#pragma once

// The order page's own dialogs as the page's QML shows them: one at a time,
// `kind` naming the body ("number", "scale", "customItem", "backOffice"),
// `page` its QML file and `body` its controller, which the view hands the
// body once (a binding would see it vanish while the view is torn down). A
// tap beside the dialog closes it with nothing, and so does the end of the
// host: whoever waits on the dialog then gets no answer.
// The alerts and the yes/no question go to the window's dialogs.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/pos/taking_order/taking_order_ports.h"

namespace kelth {

class Dialogs;
class LocalStorage;
class ScaleLink;
class Translator;
class WebPageHost;

class PageDialogHost : public QObject, public TakingOrderDialogs {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order page")
  Q_PROPERTY(QString kind READ kind NOTIFY dialogChanged)
  Q_PROPERTY(QObject* body READ body NOTIFY dialogChanged)
  Q_PROPERTY(QUrl page READ page NOTIFY dialogChanged)

 public:
  struct Deps {
    std::shared_ptr<Dialogs> window;
    std::shared_ptr<const Translator> translator;
    std::shared_ptr<LocalStorage> storage;  // the scale's port, company and branch
    std::function<std::unique_ptr<ScaleLink>()> scaleLink;  // none: the serial port
    WebPageHost* web = nullptr;  // none: the back-office popup shows no page
    std::string backOfficeHost;  // a host (https) or an origin
  };
  explicit PageDialogHost(Deps deps, QObject* parent = nullptr);
  ~PageDialogHost() override;

  QString kind() const { return m_kind; }
  QObject* body() const { return m_body; }
  // The body's QML file; empty while no dialog is open.
  QUrl page() const;
  Q_INVOKABLE void barrierTapped();

  void failedAlert(const std::string& text) override;
  void infoAlert(const std::string& text) override;
  void successAlert(const std::string& text) override;
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override;
  QCoro::Task<std::optional<QVariant>> numberInput(NumberPopupRequest request) override;
  QCoro::Task<std::optional<double>> readScale(ScaleRequest request) override;
  QCoro::Task<std::optional<CustomItemResult>> customItem(CustomItemRequest request) override;
  QCoro::Task<std::optional<std::string>> backOfficeItem(std::shared_ptr<const MenuMenuItem> item) override;

 Q_SIGNALS:
  void dialogChanged();
  void closed(int serial, const QVariant& value);

 private:
  QCoro::Task<QVariant> show(QString kind, QObject* body);
  void finish(const QVariant& value);

  Deps m_deps;
  QString m_kind;
  QPointer<QObject> m_body;
  int m_serial = 0;
};

}  // namespace kelth
