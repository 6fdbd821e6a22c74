/*
 * Wraps one shared SpUtil handle in typed accessors that pair a key with the kind and default it
 * is read with. A getter gives the stored value or the default; a setter passes the value on and
 * returns the store's answer, which is false when the save failed or the handle is closed. Stored
 * settings are not cached here, so a write is seen by the next read through another object on the
 * same handle. The notifier list is the exception: it lives in this object and never reaches the
 * store.
 */
#pragma once

// Named access to every key of the settings store, each with its kind and
// default. Record keys whose records live in higher layers are read through
// getObj/putObject with the key constants below (see records/stored_records.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/floor_plan_setting.h"
#include "core/settings/sp_util.h"

namespace kelth {

class LocalStorage {
 public:
  // These texts are the names in the saved file, so changing one leaves the value stored under the
  // old name unread and the default takes over.
  static constexpr const char* kPosMode = "posMode";
  static constexpr const char* kServerIp = "serverIp";
  static constexpr const char* kDeviceId = "deviceId";
  static constexpr const char* kCompanyId = "companyId";
  static constexpr const char* kBranchId = "branchId";
  static constexpr const char* kBranch = "branch";
  static constexpr const char* kTerminalName = "terminalName";
  static constexpr const char* kPosTerminalSetting = "posTerminalSetting";
  static constexpr const char* kTabletOrderSetting = "tabletOrderSetting";
  static constexpr const char* kFloorPlanSetting = "floorPlanSetting";
  static constexpr const char* kCreditCardTerminal = "creditCardTerminal";
  static constexpr const char* kCreditCardTestMode = "creditCardTestMode";
  static constexpr const char* kAcceptCreditCardPayment = "acceptCreditCardPayment";
  static constexpr const char* kRequestSignature = "requestSignature";
  static constexpr const char* kEnableLocalServer = "enableLocalServer";
  static constexpr const char* kPrinterId = "printerId";
  static constexpr const char* kPrinterName = "printerName";
  static constexpr const char* kPrinterType = "printerType";
  static constexpr const char* kReceiptPaperSize = "receiptPaperSize";
  static constexpr const char* kHardwareSerialNumber = "hardwareSerialNumber";
  static constexpr const char* kCurrentLanguage = "currentLanguage";
  static constexpr const char* kDeviceBrand = "deviceBrand";
  static constexpr const char* kDeviceIP = "deviceIP";
  static constexpr const char* kPrinterIP = "printerIP";
  static constexpr const char* kLogoUrl = "logoUrl";
  static constexpr const char* kIdTech = "idTech";
  // Installation setting: a staff build runs the handheld front end.
  static constexpr const char* kHandheldTerminal = "handheldTerminal";
  // Installation settings: seconds a local-server / cloud request may take;
  // 0 or absent keeps the built-in figure.
  static constexpr const char* kRequestTimeoutSeconds = "requestTimeoutSeconds";
  static constexpr const char* kCloudRequestTimeoutSeconds = "cloudRequestTimeoutSeconds";

  // Installation setting: the support telephone number that the staff help
  // page and the display footers show; unset, the compiled default.
  static constexpr const char* kSupportPhone = "supportPhone";
  static constexpr const char* kDefaultSupportPhone = "(888) 555-0199";
  // PAX certificate fingerprints by terminal address: {"address": "sha-256 hex"}.
  static constexpr const char* kPaxCertificatePins = "paxCertificatePins";

  // Loopback, so a terminal with no stored address points at its own machine.
  static constexpr const char* kDefaultServerIp = "127.0.0.1";

  // The handle must not be null, since the accessors dereference it without a test. A closed
  // SpUtil will do: reads then give defaults and setters return false.
  explicit LocalStorage(std::shared_ptr<SpUtil> store) : m_store(std::move(store)) {}

  // Gives write access even through a const LocalStorage, because constness stops at the shared
  // pointer.
  SpUtil& store() const { return *m_store; }
  const std::shared_ptr<SpUtil>& storeHandle() const { return m_store; }

  // T is named by the caller, as the key alone does not tell it. The default also comes back when
  // the stored text does not read as T.
  template <class T>
  std::optional<T> getObj(const std::string& key, std::optional<T> defValue = std::nullopt) const {
    return m_store->getObj<T>(key, std::move(defValue));
  }
  // An empty optional does not remove the key. It is stored as the empty text, which getObj later
  // treats as nothing stored.
  template <class T>
  bool putObject(const std::string& key, const std::optional<T>& value) {
    return m_store->putObject<T>(key, value);
  }

  std::string posMode() const { return m_store->getString(kPosMode); }
  bool setPosMode(const std::string& v) { return m_store->putString(kPosMode, v); }

  // The default covers a missing or non-text value but not an empty text: after setServerIp("")
  // this returns "", whereas supportPhone() falls back on empty.
  std::string serverIp() const { return m_store->getString(kServerIp, kDefaultServerIp); }
  bool setServerIp(const std::string& v) { return m_store->putString(kServerIp, v); }

  std::string deviceId() const { return m_store->getString(kDeviceId); }
  bool setDeviceId(const std::string& v) { return m_store->putString(kDeviceId, v); }

  std::string companyId() const { return m_store->getString(kCompanyId); }
  bool setCompanyId(const std::string& v) { return m_store->putString(kCompanyId, v); }

  std::string branchId() const { return m_store->getString(kBranchId); }
  bool setBranchId(const std::string& v) { return m_store->putString(kBranchId, v); }

  std::string terminalName() const { return m_store->getString(kTerminalName); }
  bool setTerminalName(const std::string& v) { return m_store->putString(kTerminalName, v); }

  // All five flags false when nothing is stored.
  std::shared_ptr<FloorPlanSetting> floorPlanSetting() const;
  bool setFloorPlanSetting(const std::shared_ptr<FloorPlanSetting>& v);

  bool creditCardTestMode() const { return m_store->getBool(kCreditCardTestMode, false); }
  bool setCreditCardTestMode(bool v) { return m_store->putBool(kCreditCardTestMode, v); }

  // Card payment is on until a stored false turns it off. A stored "false" in quotes is a text,
  // not a flag, so it would read as true here.
  bool acceptCreditCardPayment() const { return m_store->getBool(kAcceptCreditCardPayment, true); }
  bool setAcceptCreditCardPayment(bool v) { return m_store->putBool(kAcceptCreditCardPayment, v); }

  bool requestSignature() const { return m_store->getBool(kRequestSignature, true); }
  bool setRequestSignature(bool v) { return m_store->putBool(kRequestSignature, v); }

  bool enableLocalServer() const { return m_store->getBool(kEnableLocalServer, false); }
  bool setEnableLocalServer(bool v) { return m_store->putBool(kEnableLocalServer, v); }

  std::string printerId() const { return m_store->getString(kPrinterId); }
  bool setPrinterId(const std::string& v) { return m_store->putString(kPrinterId, v); }

  std::string printerName() const { return m_store->getString(kPrinterName); }
  bool setPrinterName(const std::string& v) { return m_store->putString(kPrinterName, v); }

  std::string printerType() const { return m_store->getString(kPrinterType, "localPrinter"); }
  bool setPrinterType(const std::string& v) { return m_store->putString(kPrinterType, v); }

  std::string receiptPaperSize() const { return m_store->getString(kReceiptPaperSize, "80mm"); }
  bool setReceiptPaperSize(const std::string& v) { return m_store->putString(kReceiptPaperSize, v); }

  std::string hardwareSerialNumber() const { return m_store->getString(kHardwareSerialNumber); }
  bool setHardwareSerialNumber(const std::string& v) { return m_store->putString(kHardwareSerialNumber, v); }

  // A missing or non-integer value reads as 1. A number written as 2.0 in the file counts as
  // non-integer, so it gives 1 too.
  std::int64_t currentLanguage() const { return m_store->getInt(kCurrentLanguage, 1); }
  bool setCurrentLanguage(std::int64_t v) { return m_store->putInt(kCurrentLanguage, v); }

  std::string deviceBrand() const { return m_store->getString(kDeviceBrand); }
  bool setDeviceBrand(const std::string& v) { return m_store->putString(kDeviceBrand, v); }

  std::string deviceIP() const { return m_store->getString(kDeviceIP); }
  bool setDeviceIP(const std::string& v) { return m_store->putString(kDeviceIP, v); }

  std::string printerIP() const { return m_store->getString(kPrinterIP); }
  bool setPrinterIP(const std::string& v) { return m_store->putString(kPrinterIP, v); }

  std::string logoUrl() const { return m_store->getString(kLogoUrl); }
  bool setLogoUrl(const std::string& v) { return m_store->putString(kLogoUrl, v); }

  // The object is kept as JSON text inside a string value, so it is parsed again on each call and
  // the caller gets its own copy.
  std::optional<Json> idTech() const { return m_store->getObjectAwait(kIdTech); }
  // No value becomes a null Json, which putJson stores as the empty text, and idTech() then reads
  // that as absent.
  bool setIdTech(const std::optional<Json>& v) { return m_store->putJson(kIdTech, v ? *v : Json()); }

  std::optional<Json> paxCertificatePins() const { return m_store->getObjectAwait(kPaxCertificatePins); }
  // Takes any Json, but the getter gives back only an object: an array saved here reads as absent,
  // with a log line.
  bool setPaxCertificatePins(const Json& v) { return m_store->putJson(kPaxCertificatePins, v); }

  bool handheldTerminal() const { return m_store->getBool(kHandheldTerminal, false); }
  bool setHandheldTerminal(bool v) { return m_store->putBool(kHandheldTerminal, v); }

  std::int64_t requestTimeoutSeconds() const { return m_store->getInt(kRequestTimeoutSeconds, 0); }
  std::int64_t cloudRequestTimeoutSeconds() const { return m_store->getInt(kCloudRequestTimeoutSeconds, 0); }

  // The stored number; "" when none is stored.
  std::string storedSupportPhone() const { return m_store->getString(kSupportPhone); }
  // Tests for empty rather than passing a default to getString, so that setSupportPhone("") brings
  // the compiled number back too.
  std::string supportPhone() const {
    const std::string stored = storedSupportPhone();
    return stored.empty() ? std::string(kDefaultSupportPhone) : stored;
  }
  bool setSupportPhone(const std::string& v) { return m_store->putString(kSupportPhone, v); }

  // In memory only: terminals that receive table-side service calls.
  const std::vector<std::string>& notifierPOSs() const { return m_notifierPOSs; }
  // Replaces the whole list. A reference from notifierPOSs() then shows the new content, but
  // iterators into the old one are no longer valid.
  void setNotifierPOSs(std::vector<std::string> v) { m_notifierPOSs = std::move(v); }

 private:
  std::shared_ptr<SpUtil> m_store;
  // Starts empty with each newly constructed object and is not saved.
  std::vector<std::string> m_notifierPOSs;
};

}  // namespace kelth
