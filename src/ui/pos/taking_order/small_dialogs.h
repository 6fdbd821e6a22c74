#pragma once

// The order page's small dialogs: the open-item dialog (shared, in
// ui/controls/popups), the cancel-payment question (debounced buttons) and the
// back-office item popup over the window's web view.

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
#include "ui/controls/web_page.h"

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
    // Puts the insert-card wait back (with its cancel); none: the plain overlay.
    std::function<void()> showWait;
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

// The back-office page of one item. Its messages count only when posted by
// a page of the back office's origin while the popup is on that origin; the
// popup's navigation is kept to it.
class MenuItemBoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QUrl address READ address CONSTANT)
  Q_PROPERTY(QObject* page READ pageObject NOTIFY loadingChanged)
  Q_PROPERTY(QUrl view READ view NOTIFY loadingChanged)

 public:
  // `backOffice`: the back-office web host of the build (test or
  // production), reached over https; or an origin, https or plain http to a
  // loopback host. `web` none: no page is shown.
  MenuItemBoController(std::string backOffice, std::string companyId, std::string branchId, const MenuMenuItem& item,
                       WebPageHost* web, QObject* parent = nullptr);
  ~MenuItemBoController() override;

  bool loading() const { return m_loading; }
  QUrl address() const { return m_address; }
  WebPage* page() const { return m_page.get(); }
  QUrl view() const;
  void open();
  // A message a page posted from `origin`.
  void message(const QString& origin, const QString& text);
  Q_INVOKABLE void close();

  // The back office's origin; empty when `backOffice` names none allowed.
  static QString originFor(const std::string& backOffice);
  static QUrl pageAddress(const QString& origin, const std::string& companyId, const std::string& branchId,
                          std::int64_t menuId, std::int64_t menuItemId);
  // The popup's side: 1200 design units held between 280 and 770 pixels.
  static double side(double widthFactor);
  Q_INVOKABLE double sideFor(double widthFactor) const { return side(widthFactor); }

 Q_SIGNALS:
  void loadingChanged();
  // "success", an error text; invalid when closed without one.
  void finished(const QVariant& value);

 private:
  QObject* pageObject() const;
  void endLoading();
  QString m_origin;
  QUrl m_address;
  std::unique_ptr<WebPage> m_page;
  bool m_loading = true;
  bool m_done = false;
};

}  // namespace kelth
