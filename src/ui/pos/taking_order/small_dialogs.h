#pragma once

// The order page's small dialogs: the open-item dialog (shared, in
// ui/controls/popups), the cancel-payment question (debounced buttons) and the
// back-office item popup, whose web page goes through a BoWebView: a page
// message counts only while the page is on the configured back-office host
// over https, the page gets no object of ours and the view keeps no data.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/debouncer.h"
#include "ui/controls/number_entry.h"
#include "ui/controls/popups/custom_item_controller.h"

namespace kelth {

class Dialogs;
class Translator;
struct MenuMenuItem;

class CancelPaymentPopupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment page")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString content READ content CONSTANT)
  Q_PROPERTY(QString returnText READ returnText CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kQuiet{500};
  struct Actions {
    std::function<void()> close;
    std::shared_ptr<Dialogs> dialogs;  // the busy overlay
    std::function<void()> resetRequestCancelPayment;
  };
  CancelPaymentPopupController(const Translator* translator, TimerSource& timers, Actions actions,
                               QObject* parent = nullptr);

  QString title() const { return m_title; }
  QString content() const { return m_content; }
  QString returnText() const { return m_return; }
  QString confirmText() const { return m_confirmText; }

  Q_INVOKABLE void returnToPayment();
  Q_INVOKABLE void confirm();

 private:
  QString m_title, m_content, m_return, m_confirmText, m_insertCard;
  Debouncer m_debouncer;
  Actions m_actions;
};

// The web page of the back-office item popup.
class BoWebView {
 public:
  using MessageHandler = std::function<void(const QString& message)>;
  virtual ~BoWebView() = default;
  // Loads `url` in a profile that keeps nothing, exposing no object to the page.
  virtual void load(const QUrl& url) = 0;
  // The address the page is on now.
  virtual QUrl currentUrl() const = 0;
  virtual void onMessage(MessageHandler handler) = 0;
};

class MenuItemBoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QUrl address READ address CONSTANT)

 public:
  // `host`: the back-office web host of the build (test or production).
  MenuItemBoController(std::string host, std::string companyId, std::string branchId, const MenuMenuItem& item,
                       std::unique_ptr<BoWebView> view, QObject* parent = nullptr);
  ~MenuItemBoController() override;

  bool loading() const { return m_loading; }
  QUrl address() const { return m_address; }
  void open();
  // A message the page posted.
  void message(const QString& text);
  Q_INVOKABLE void close();

  static QUrl pageAddress(const std::string& host, const std::string& companyId, const std::string& branchId,
                          std::int64_t menuId, std::int64_t menuItemId);
  // The popup's side: 1200 design units held between 280 and 770 pixels.
  static double side(double widthFactor);
  Q_INVOKABLE double sideFor(double widthFactor) const { return side(widthFactor); }

 Q_SIGNALS:
  void loadingChanged();
  // "success", an error text; invalid when closed without one.
  void finished(const QVariant& value);

 private:
  bool fromBackOffice() const;
  std::string m_host;
  QUrl m_address;
  std::unique_ptr<BoWebView> m_view;
  bool m_loading = true;
  bool m_done = false;
};

}  // namespace kelth
