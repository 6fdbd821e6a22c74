#pragma once

// The signed-in staff member of the window and the one place that decides
// whether a member may do a guarded action or take a tender. Staff, roles
// and PINs come from the store data in memory; no server is asked. A PIN is
// never logged.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "core/http/dialogs.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/org/staff.h"
#include "services/staff/rights_gate.h"

namespace kelth {

class StoreData;

class StaffService : public QObject, public RightsGate {
  Q_OBJECT
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY staffChanged)
  Q_PROPERTY(QString nickName READ nickNameText NOTIFY staffChanged)

 public:
  static constexpr const char* kNoPermission = "noPermission";
  // Tender type 11 (Citcon) is allowed by any entry of the role's list.
  static constexpr int kCitconTenderTypeId = 11;

  StaffService(std::shared_ptr<const StoreData> store, std::shared_ptr<LocalStorage> storage,
               std::shared_ptr<Dialogs> dialogs, std::shared_ptr<const Translator> translator,
               QObject* parent = nullptr);

  // None while nobody is signed in.
  const std::optional<Staff>& staff() const { return m_staff; }
  bool signedIn() const { return m_staff.has_value(); }
  QString nickNameText() const { return m_staff ? QString::fromStdString(m_staff->nickName) : QString(); }

  // None signs out.
  void setStaff(std::optional<Staff> staff);

  // The rights test of the member's first role; none holds nothing.
  static bool hasPermission(const std::optional<Staff>& staff, StaffPermission permission);
  // The signed-in member's customerInfo right.
  bool checkPermission() const;
  // The tender test: the store data's staff type of the member's first role
  // lists the tender. Fails closed without a member, store data or type.
  bool hasPaymentPermission(const std::optional<Staff>& staff, int tenderTypeId) const;

  // The signed-in member when they hold it, else the PIN dialog.
  QCoro::Task<Authorisation> isAllow(StaffPermission permission);
  // Any member's PIN that holds the right; in mode "pos" that member is
  // signed in from then on.
  QCoro::Task<Authorisation> passcodeDialog(StaffPermission permission);
  QCoro::Task<Authorisation> isAllowDoPayment(int tenderTypeId);
  // The signed-in member never changes here.
  QCoro::Task<Authorisation> passcodePaymentDialog(int tenderTypeId);

  // Signs in the one member with this PIN. An empty PIN, an unknown one, one
  // that several members share and no store data sign in nobody and change
  // nothing.
  QCoro::Task<bool> loginStaff(std::string pin);

  // The one member whose PIN this is; none for an empty entry, for a PIN
  // that several members share and without store data; members without a
  // PIN never match. Every member's PIN is compared to its end.
  std::optional<Staff> staffWithPin(const std::string& pin) const;

  QCoro::Task<Authorisation> allow(StaffPermission permission) override { return isAllow(permission); }
  QCoro::Task<Authorisation> allowPayment(int tenderTypeId) override { return isAllowDoPayment(tenderTypeId); }

 Q_SIGNALS:
  void staffChanged();

 private:
  void showNoPermission() const;

  std::shared_ptr<const StoreData> m_store;
  std::shared_ptr<LocalStorage> m_storage;
  std::shared_ptr<Dialogs> m_dialogs;
  std::shared_ptr<const Translator> m_translator;
  std::optional<Staff> m_staff;
};

}  // namespace kelth
