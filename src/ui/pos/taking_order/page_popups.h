#pragma once

// The order page's own popups (number, scale, open item, back office) on the
// window's dialog host: one at a time (a new one closes the one open), each
// a body of Kelth.Pos with its controller, which closes it by its
// `finished`. A tap beside the popup closes it with nothing, and so does the
// end of the page: whoever waits on it then gets no answer. The alerts and
// the yes/no question go to the window's dialogs.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/options/taking_order_ports.h"

namespace kelth {

class Dialogs;
class LocalStorage;
class ScaleLink;
class Translator;
class WebPageHost;

class PagePopups : public QObject, public TakingOrderDialogs {
  Q_OBJECT

 public:
  struct Deps {
    std::shared_ptr<Dialogs> window;
    BodyDialogs* host = nullptr;  // the window's; none: every popup answers none
    std::shared_ptr<const Translator> translator;
    std::shared_ptr<LocalStorage> storage;  // the scale's port, company and branch
    std::function<std::unique_ptr<ScaleLink>()> scaleLink;  // none: the serial port
    WebPageHost* web = nullptr;  // none: the back-office popup shows no page
    std::string backOfficeHost;  // a host (https) or an origin
  };
  explicit PagePopups(Deps deps, QObject* parent = nullptr);
  ~PagePopups() override;

  // The popup open now ("number", "scale", "customItem", "backOffice") and
  // its controller; empty and none while none is open.
  QString kind() const { return m_kind; }
  QObject* body() const { return m_body; }

  void failedAlert(const std::string& text) override;
  void infoAlert(const std::string& text) override;
  void successAlert(const std::string& text) override;
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override;
  QCoro::Task<std::optional<QVariant>> numberInput(NumberPopupRequest request) override;
  QCoro::Task<std::optional<double>> readScale(ScaleRequest request) override;
  QCoro::Task<std::optional<CustomItemResult>> customItem(CustomItemRequest request) override;
  QCoro::Task<std::optional<std::string>> backOfficeItem(std::shared_ptr<const MenuMenuItem> item) override;

 private:
  template <class Controller>
  QCoro::Task<std::optional<QVariant>> show(QString kind, Controller* body);

  Deps m_deps;
  QString m_kind;
  QPointer<QObject> m_body;
  DialogHandle m_open;
  BodyDialogScope m_scope;
};

}  // namespace kelth
