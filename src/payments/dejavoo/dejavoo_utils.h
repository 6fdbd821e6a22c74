#pragma once

// The Dejavoo terminal's XML: requests written as one line in a fixed element
// order, replies read by looking up element tags (no general XML parser, so
// nothing in a reply can make the reading recurse or grow). Pure functions.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace kelth {

struct PaymentResponse;
struct PaymentTerminalRequest;

// A reply the codec cannot read: a percent escape that is malformed or does
// not decode to UTF-8.
class DejavooError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DejavooUtils {
 public:
  DejavooUtils() = delete;

  // Each builder gives none when the reference is empty or holds anything
  // but ASCII letters, digits and "-", or an amount is not finite; the
  // driver then fails with "Malformatted Payload".
  static std::optional<std::string> getSaleString(const PaymentTerminalRequest& request);
  static std::optional<std::string> getVoidString(const PaymentTerminalRequest& request);
  // Built for the empty reference too; none for a reference of other characters.
  static std::optional<std::string> getStatusString(std::string_view reference);
  static std::optional<std::string> getReturnString(const PaymentTerminalRequest& request);
  static std::optional<std::string> getTipAdjustString(const PaymentTerminalRequest& request);
  static std::string getSettleString();
  static std::string getReportString();
  static std::optional<std::string> getEbtSaleString(const PaymentTerminalRequest& request);
  static std::optional<std::string> getEbtBalanceString(const PaymentTerminalRequest& request);

  // Replies are read with ill-formed UTF-8 replaced by U+FFFD.
  // None when "ResultCode" is there but not exactly "0" (a refusal). Throws
  // DejavooError for a reply that cannot be read: no "ResultCode" at all, a
  // bad percent escape in the card holder's name, or an amount that is not
  // finite or out of the cents range (such a reply is no answer, not a decline).
  static std::shared_ptr<PaymentResponse> parsePaymentResponse(std::string_view reply,
                                                               const std::string& terminalAddress,
                                                               const DateTime& now = DateTime::nowLocal());
  // Always a response; throws DejavooError for a bad percent escape in "RespMSG".
  static std::shared_ptr<PaymentResponse> parseEbtBalanceResponse(std::string_view reply);
  static std::shared_ptr<PaymentResponse> parseReportResponse(std::string_view reply,
                                                              const std::string& terminalAddress);

  // The text between the first "<name>" and the first "</name>", unchanged;
  // "" unless the opening tag stands before the closing one.
  static std::string getValueFromXml(std::string_view xml, std::string_view name);
  // From a comma-separated key=value list: the value after the first "key=".
  static std::string getValueFromExtData(std::string_view extData, std::string_view key);

  // Percent escapes decoded as UTF-8 ("+" stays); throws DejavooError.
  static std::string percentDecode(std::string_view text);
  // Two decimals, the nearest such text to the value (halves away from zero).
  static std::string twoDecimals(double amount);
  static bool isPlainReference(std::string_view reference);
};

}  // namespace kelth
