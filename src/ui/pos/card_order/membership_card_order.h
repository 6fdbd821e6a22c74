#pragma once

// The membership card order ("/card-order-membership"): find a loyalty
// member by a card number (or the customer id the route brings), show the
// level, credit and points, sell a reload of credit, redeem points and show
// the member's history. A number that finds nobody can lead to the customer
// page for staff with the customerInfo right. The page closes itself only
// while no member is shown.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/customer/customer.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/card_order/membership_history.h"
#include "ui/pos/card_order/membership_redeem.h"

namespace kelth {

class CardOrderService;
class CloudService;
class Dialogs;
class FailureReporter;
class LocalStorage;
class StaffService;
class Translator;
struct Holders;

// The page's questions; each answers none when closed without an answer.
class MembershipCardOrderDialogs {
 public:
  virtual ~MembershipCardOrderDialogs() = default;
  // The text-input dialog ("Cancel" and "Confirm"), not closed by a tap beside it.
  virtual QCoro::Task<std::optional<QString>> memberNumber(QString title, QString message) = 0;
  // The notice: "Cancel" false, the link button true.
  virtual QCoro::Task<std::optional<bool>> linkCustomer(QString message, QString linkText) = 0;
  virtual QCoro::Task<std::optional<double>> amount(QString title) = 0;
  // The redeem dialog; none when closed by its close control.
  virtual QCoro::Task<std::optional<RewardTransaction>> redeem(std::int64_t points, RewardSetting setting,
                                                              MembershipRedeemDialogController::Context context) = 0;
  virtual QCoro::Task<void> redeemResult(bool success, std::optional<CustomerMembership> membership) = 0;
  virtual void showLoading() = 0;
  virtual void dismiss() = 0;
};

// The window's dialogs: the questions on `host` (the page's scope), the busy
// overlay on `alerts`.
std::shared_ptr<MembershipCardOrderDialogs> makeBodyMembershipDialogs(BodyDialogs* host,
                                                                      std::shared_ptr<Dialogs> alerts);

struct MembershipCardOrderDeps {
  HttpEnvironmentPtr env;
  std::string cloudHost;                   // "": the build flavour's
  CardOrderService* cardOrders = nullptr;  // none: a reload sends nothing
  const StaffService* staff = nullptr;     // the staff name and id, the customerInfo right
  Holders* holders = nullptr;              // the phone holder cleared before "/customer"
  std::shared_ptr<LocalStorage> storage;   // company, branch and branch name of a redemption
  std::shared_ptr<const Translator> translator;
  BodyDialogs* host = nullptr;             // the window's
  std::shared_ptr<Dialogs> alerts;         // the busy overlay
  std::shared_ptr<FailureReporter> reporter;
  // Scripted questions (tests); none: the page's own on `host`.
  std::shared_ptr<MembershipCardOrderDialogs> dialogs;
  std::function<DateTime()> clock;  // local time; none: now
  // The ways out: the page closes, a route is pushed over it, route-log entries are dropped.
  std::function<void()> close;
  std::function<void(const std::string& route, const QVariant& argument)> push;
  std::function<void(const std::string& route)> removeRoute;
};

class CardOrderPageMembershipController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool hasMember READ hasMember NOTIFY memberChanged)
  Q_PROPERTY(QString memberName READ memberName NOTIFY memberChanged)
  Q_PROPERTY(QString levelName READ levelName NOTIFY memberChanged)
  Q_PROPERTY(QString creditText READ creditText NOTIFY memberChanged)
  Q_PROPERTY(QString pointsText READ pointsText NOTIFY memberChanged)
  Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
  // The history of the shown member while its tab is chosen; else none.
  Q_PROPERTY(CardOrderMembershipHistoryController* history READ history NOTIFY historyChanged)
  Q_PROPERTY(FutureAction* action READ action CONSTANT)

 public:
  static constexpr const char* kRoute = "/card-order-membership";

  CardOrderPageMembershipController(MembershipCardOrderDeps deps, std::optional<std::string> customerId,
                                    QObject* parent = nullptr);
  ~CardOrderPageMembershipController() override;

  const std::shared_ptr<Customer>& member() const { return m_member; }
  bool hasMember() const { return m_member != nullptr; }
  QString memberName() const;
  QString levelName() const;
  QString creditText() const;
  QString pointsText() const;
  int tab() const { return m_historyTab ? 1 : 0; }
  CardOrderMembershipHistoryController* history() const { return m_history.get(); }
  FutureAction* action() const { return m_guard.get(); }
  std::string staffName() const;

  // After the page's first frame: ask for a member, or look the route's id up.
  Q_INVOKABLE void start();
  Q_INVOKABLE void selectTab(int index);
  // The taps, each refused while another runs.
  Q_INVOKABLE void changeMemberTapped();
  Q_INVOKABLE void reloadTapped();
  Q_INVOKABLE void redeemTapped();

  // ---- the steps, awaitable
  QCoro::Task<void> initState();
  QCoro::Task<void> showChangeMemberDialog();
  QCoro::Task<void> changeMember(QString searchText);
  QCoro::Task<void> showLinkCustomerDialog(QString searchText);
  QCoro::Task<void> showTopupDialog();
  QCoro::Task<void> showRedeemPointsDialog();

 Q_SIGNALS:
  void memberChanged();
  void tabChanged();
  void historyChanged();

 private:
  CloudService cloud() const;
  MembershipCardOrderDialogs& dialogs();
  std::string translated(const std::string& key) const;
  void setMember(std::shared_ptr<Customer> member);
  void closePage();
  void rebuildHistory();

  MembershipCardOrderDeps m_deps;
  std::optional<std::string> m_customerId;
  BodyDialogScope m_scope;
  std::shared_ptr<MembershipCardOrderDialogs> m_dialogs;
  std::unique_ptr<FutureAction> m_guard;
  std::shared_ptr<Customer> m_member;
  bool m_historyTab = false;
  bool m_started = false;
  std::unique_ptr<CardOrderMembershipHistoryController> m_history;
};

}  // namespace kelth
