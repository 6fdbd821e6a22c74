#pragma once

// The tablet's header bars: the leading block (the order-page logo probed
// once per block, the table and the guest count by mode), the home road by
// working mode, the language toggle, the cart badge, the call for service
// and the buttons the menu page's bar shows for the mode it was built in.
// One controller per header block.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>

#include "records/settings/tablet_order_setting.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

struct Order;

namespace tablet {

class TabletShell;

// The call-service dialogs: the three choices, then the free text.
class CallServiceController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCallServiceController)
  QML_UNCREATABLE("made by the header")
  Q_PROPERTY(QStringList choices READ choices CONSTANT)
  Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

 public:
  static constexpr const char* kCheckOut = "Asked to checkout\n請求結帳";
  static constexpr const char* kMoreWater = "Asked for more water\n請求加水";
  static constexpr const char* kCalled = "kiosk.callStaffSuccessfully.title";

  explicit CallServiceController(TabletShell& shell, QObject* parent = nullptr);

  QStringList choices() const;
  bool sending() const { return m_sending; }
  // The first dialog's choice; ends when the dialogs it opened have closed.
  QCoro::Task<> open();
  // The first dialog's choices (0 check-out, 1 water, 2 other) and "cancel".
  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE void cancel();
  // The free text's submit: nothing for an empty text or while one is sent.
  Q_INVOKABLE void submit(const QString& text);
  Q_INVOKABLE void closeOther();

  // The table of every call: the fixed table's name, "" without one.
  static std::string tableName(const TabletOrderSetting& setting);
  static std::string otherText(const std::string& text);

 Q_SIGNALS:
  void sendingChanged();
  // The free text was sent: the field empties.
  void sent();

 private:
  QCoro::Task<> sendOther(std::string text);
  void calledToast() const;

  QPointer<TabletShell> m_shell;
  BodyDialogScope m_dialogs;
  DialogHandle m_first;
  DialogHandle m_other;
  bool m_sending = false;
};

class TabletHeaderController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletHeaderController)
  QML_UNCREATABLE("made by the page")
  Q_PROPERTY(bool logoAvailable READ logoAvailable NOTIFY logoChanged)
  Q_PROPERTY(QUrl logo READ logo NOTIFY logoChanged)
  Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
  Q_PROPERTY(bool showGuests READ showGuests NOTIFY changed)
  Q_PROPERTY(int guests READ guests NOTIFY changed)
  Q_PROPERTY(int cartBadge READ cartBadge NOTIFY changed)
  Q_PROPERTY(QStringList buttons READ buttons CONSTANT)
  Q_PROPERTY(QString refreshKey READ refreshKey NOTIFY changed)
  // Design units: 460 while Spanish is shown, else 300.
  Q_PROPERTY(double buttonWidth READ buttonWidth NOTIFY changed)

 public:
  static constexpr const char* kHomeLog = "click home button";
  static constexpr const char* kNotVoided = "Can not void not open order, oderId: ";
  static constexpr const char* kDefaultSecondLanguage = "zh-Hant";

  explicit TabletHeaderController(QObject* parent = nullptr);
  ~TabletHeaderController() override;
  // The mode is read now: the bar keeps the buttons of this mode.
  void open(TabletShell& shell);

  bool logoAvailable() const { return m_logoAvailable; }
  QUrl logo() const;
  QString tableText() const;
  bool showGuests() const;
  int guests() const;
  int cartBadge() const;
  QStringList buttons() const { return m_buttons; }
  QString refreshKey() const;
  double buttonWidth() const;

  // The home button (`plain`: the stay-or-to-go page's).
  Q_INVOKABLE void homeClick(bool plain);
  QCoro::Task<> home(bool plain);
  Q_INVOKABLE void languageClick();
  Q_INVOKABLE void callServiceClick();
  QCoro::Task<> callService();
  Q_INVOKABLE void cartClick();
  Q_INVOKABLE void orderClick();

  // The menu page's buttons for a mode, in their order.
  static QStringList buttonsFor(const std::string& mode);
  // The new lines' quantities of the first seat; 0 without a seat.
  static int badgeOf(const Order* order);
  static QString tableTextOf(const TabletOrderSetting& setting);
  static QString logoAddress(const std::string& base, const std::string& companyId, const std::string& branchId);

 Q_SIGNALS:
  void changed();
  void logoChanged();

 private:
  QCoro::Task<> probeLogo();
  void log(std::string line) const;
  std::string logoBase() const;

  QPointer<TabletShell> m_shell;
  QStringList m_buttons;
  bool m_logoAvailable = false;
  bool m_homeRunning = false;
  BodyDialogScope m_dialogs;
};

// "/stay-togo": the order type chosen, then the member join page or a new order.
class StayTogoPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletStayTogoController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(TabletHeaderController* header READ header CONSTANT)

 public:
  explicit StayTogoPageController(QObject* parent = nullptr);
  void open(TabletShell& shell);
  TabletHeaderController* header() { return &m_header; }

  Q_INVOKABLE void orderTypeTap(const QString& orderType);
  QCoro::Task<> orderTypeClick(std::string orderType);
  // The system back: refused here.
  Q_INVOKABLE bool back() { return false; }

 private:
  QPointer<TabletShell> m_shell;
  TabletHeaderController m_header;
  bool m_running = false;
};

}  // namespace tablet
}  // namespace kelth
