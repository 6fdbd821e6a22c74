/*
 * Answers whether an action or a tender may go on, and who authorised it. Both questions take the
 * same path: the signed-in member is tested first, and a PIN dialog opens when that test fails;
 * the entry is then matched to one member, whose own rights are tested. Action rights are asked of
 * the member's record, tender rights of the staff types in the store data, so without store data
 * tenders are refused and no PIN matches.
 */
#include "services/staff/staff_service.h"

#include <QPointer>

#include <algorithm>
#include <utility>

#include "records/catalog/data.h"
#include "services/store/store_data.h"

namespace kelth {

StaffService::StaffService(std::shared_ptr<const StoreData> store, std::shared_ptr<LocalStorage> storage,
                           std::shared_ptr<Dialogs> dialogs, std::shared_ptr<const Translator> translator,
                           QObject* parent)
    : QObject(parent),
      m_store(std::move(store)),
      m_storage(std::move(storage)),
      m_dialogs(std::move(dialogs)),
      m_translator(std::move(translator)) {}

void StaffService::setStaff(std::optional<Staff> staff) {
  m_staff = std::move(staff);
  Q_EMIT staffChanged();
}

bool StaffService::hasPermission(const std::optional<Staff>& staff, StaffPermission permission) {
  return staff && staff->hasPermission(permission);
}

bool StaffService::checkPermission() const {
  return hasPermission(m_staff, StaffPermission::customerInfo);
}

bool StaffService::hasPaymentPermission(const std::optional<Staff>& staff, int tenderTypeId) const {
  const auto data = m_store ? m_store->cachedData() : nullptr;
  if (!staff || !data) return false;
  // The member's role supplies only an id; the tenders are read from the first staff type in the
  // store data with that id.
  const StaffType* role = staff->rightsType();
  if (!role || !role->id) return false;
  const StaffType* type = nullptr;
  for (const StaffType& t : data->staffTypes) {
    if (t.id == role->id) {
      type = &t;
      break;
    }
  }
  if (!type) return false;
  // Tender 11 needs only a non-empty list: a role listing just tender 3 passes for 11 but fails
  // for 4.
  if (tenderTypeId == kCitconTenderTypeId) return !type->paymentPermissions.empty();
  for (const PaymentPermissions& p : type->paymentPermissions)
    if (p.paymentTypeId == tenderTypeId) return true;
  return false;
}

namespace {
// Whether `pin` equals `entry`, reading every character of both to the end
// so that the time taken says nothing about how much of a PIN was right.
bool samePin(const std::string& pin, const std::string& entry) {
  const std::size_t n = std::max(pin.size(), entry.size());
  // The loop pads the shorter text with zero bytes, so a length difference is recorded here;
  // without it "12" would equal "12" followed by a zero byte.
  unsigned diff = pin.size() == entry.size() ? 0u : 1u;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char a = i < pin.size() ? static_cast<unsigned char>(pin[i]) : 0;
    const unsigned char b = i < entry.size() ? static_cast<unsigned char>(entry[i]) : 0;
    diff |= static_cast<unsigned>(a ^ b);
  }
  return diff == 0;
}
}  // namespace

std::optional<Staff> StaffService::staffWithPin(const std::string& pin) const {
  const auto data = m_store ? m_store->cachedData() : nullptr;
  if (pin.empty() || !data) return std::nullopt;
  // Every member is compared, a match or a shared PIN ends nothing early.
  const Staff* found = nullptr;
  int matches = 0;
  for (const Staff& s : data->staffs) {
    const bool has = s.posPin && !s.posPin->empty();
    // samePin stands left of && so that members without a PIN are compared too.
    const bool same = samePin(has ? *s.posPin : std::string(), pin) && has;
    if (same) {
      ++matches;
      found = &s;
    }
  }
  // A shared PIN names nobody.
  if (matches != 1) return std::nullopt;
  // Returned as a copy, since found points into store data that the local pointer keeps alive only
  // until this method ends.
  return *found;
}

void StaffService::showNoPermission() const {
  if (m_dialogs) m_dialogs->showMessage(m_translator ? m_translator->tr(kNoPermission) : std::string(kNoPermission));
}

QCoro::Task<bool> StaffService::loginStaff(std::string pin) {
  std::optional<Staff> staff = staffWithPin(pin);
  if (!staff) co_return false;
  setStaff(std::move(staff));
  co_return true;
}

QCoro::Task<Authorisation> StaffService::isAllow(StaffPermission permission) {
  if (hasPermission(m_staff, permission)) co_return Authorisation{true, m_staff};
  co_return co_await passcodeDialog(permission);
}

QCoro::Task<Authorisation> StaffService::passcodeDialog(StaffPermission permission) {
  // This object may be gone when the dialog answers: self tells, and the copied pointer keeps the
  // dialogs object alive through the wait. After the co_await, members are reached only through
  // self.
  const QPointer<StaffService> self(this);
  const auto dialogs = m_dialogs;
  if (!dialogs) co_return Authorisation{};
  const bool handheld = m_storage && m_storage->posMode() == "handpos";
  const std::optional<std::string> entry =
      co_await dialogs->passcode(handheld ? PasscodeDialogForm::EntryOnly : PasscodeDialogForm::Framed);
  if (!self) co_return Authorisation{};
  // An empty entry is refused silently; no entry at all, or a PIN that matches nobody, goes on to
  // the message below.
  if (entry && entry->empty()) co_return Authorisation{};
  std::optional<Staff> authoriser = entry ? self->staffWithPin(*entry) : std::nullopt;
  if (!authoriser || !authoriser->hasPermission(permission)) {
    self->showNoPermission();
    co_return Authorisation{};
  }
  // The mode is read again: the dialog may have been open a while.
  if (self->m_storage && self->m_storage->posMode() == "pos") self->setStaff(authoriser);
  // Where setStaff ran above it received a copy, so authoriser is still whole and can be moved out
  // here.
  co_return Authorisation{true, std::move(authoriser)};
}

QCoro::Task<Authorisation> StaffService::isAllowDoPayment(int tenderTypeId) {
  if (hasPaymentPermission(m_staff, tenderTypeId)) co_return Authorisation{true, m_staff};
  co_return co_await passcodePaymentDialog(tenderTypeId);
}

QCoro::Task<Authorisation> StaffService::passcodePaymentDialog(int tenderTypeId) {
  const QPointer<StaffService> self(this);
  const auto dialogs = m_dialogs;
  if (!dialogs) co_return Authorisation{};
  const std::optional<std::string> entry = co_await dialogs->passcode(PasscodeDialogForm::RisingPopup);
  if (!self) co_return Authorisation{};
  if (entry && entry->empty()) co_return Authorisation{};
  std::optional<Staff> authoriser = entry ? self->staffWithPin(*entry) : std::nullopt;
  // Tests the role of the PIN's owner, by the same rule as for the signed-in member, tender 11
  // included.
  if (!authoriser || !self->hasPaymentPermission(authoriser, tenderTypeId)) {
    self->showNoPermission();
    co_return Authorisation{};
  }
  co_return Authorisation{true, std::move(authoriser)};
}

}  // namespace kelth
