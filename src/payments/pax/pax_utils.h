#pragma once

// The PAX terminal's framing: commands built as STX, fields separated by FS
// (sub-fields by US), ETX and a check character, sent Base64-encoded in the
// query of an HTTPS GET; replies read back by position. Pure functions.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "records/wire/pax_http_response.h"

namespace kelth {

struct PaymentResponse;
struct PaymentTerminalRequest;

// A frame or text the codec refuses: a damaged reply, a signature point that
// is not two numbers, invalid Base64 or hex, a request text that would break
// the framing.
class PaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HexCode {
  std::uint8_t value;
  const char* hex;
};

// One field's sub-fields in order: name and value.
using PaxEntries = std::vector<std::pair<std::string, std::string>>;

// A frame's fields, each a list of its sub-fields (a field without US is one).
using PaxFields = std::vector<std::vector<std::string>>;

class PaxUtils {
 public:
  PaxUtils() = delete;

  static constexpr HexCode stx{0x02, "02"};
  static constexpr HexCode etx{0x03, "03"};
  static constexpr HexCode fs{0x1c, "1c"};
  static constexpr HexCode us{0x1f, "1F"};

  static constexpr const char* kVersion = "1.28";
  static constexpr const char* kApproved = "000000";
  static constexpr const char* kDuplicate = "100011";

  // Commands. Texts holding control characters and amounts that are not
  // finite throw PaxError, since they would change the frame's layout.
  static std::string getCommandBase64(std::string_view transaction, const PaymentTerminalRequest& request);
  static std::string getEbtCommandBase64(std::string_view transaction, const PaymentTerminalRequest& request);
  static std::string getBatchCloseCommandBase64();

  // The same commands as frame bytes (the Base64 texts above encode these).
  static std::string getCommandFrame(std::string_view transaction, const PaymentTerminalRequest& request);
  static std::string getEbtCommandFrame(std::string_view transaction, const PaymentTerminalRequest& request);
  static std::string getBatchCloseCommandFrame();

  // Replies. A body that is not one whole frame (STX first, an ETX, then the
  // right check character) throws PaxError; fields and sub-fields that a
  // whole frame leaves out read as ""; ill-formed UTF-8 in a field reads as
  // U+FFFD.
  static PaxHttpResponse parsePaxResponse(std::string_view reply);
  static PaxHttpResponse parseBatchCloseResponse(std::string_view reply);
  // Throws PaxError also for a signature point that is not two numbers and
  // for an amount that is not finite or out of the cents range.
  static std::shared_ptr<PaymentResponse> parsePaymentResponse(std::string_view reply,
                                                               const std::string& terminalAddress,
                                                               const DateTime& now = DateTime::nowLocal());
  static std::shared_ptr<PaymentResponse> parseEbtBalanceResponse(std::string_view reply);

  static std::string parseTransactionType(std::string_view transaction);
  static std::string parseCardType(std::string_view code);
  static std::string getValueFromExtData(std::string_view extData, std::string_view key);

  // Base64 of a 300x300 PNG of the signature's points; "" for "".
  static std::string convertSignDataToBase64(std::string_view signData);
  static std::vector<unsigned char> signaturePng(std::string_view signData);

  // A field from its sub-fields (see the .cpp for the rules of empty values).
  static std::string buildSection(std::string_view sectionName, const PaxEntries& entries);
  // STX, the fields joined by FS, ETX and the check character.
  static std::string buildFrame(const std::vector<std::string>& fields);
  // The check character of the bytes after STX up to and including ETX.
  static std::string calculateLRC(std::string_view afterStxThroughEtx);
  // A whole frame's fields; throws PaxError when it is not whole.
  static PaxFields readFrame(std::string_view frame);
  // A Base64 command back to its frame bytes; throws PaxError on bad Base64.
  static std::string decodeCommandBase64(std::string_view base64);

  static std::string stringToHex(std::string_view text);
  static std::string hexToString(std::string_view hex);
  static std::string hexToBase64(std::string_view hex);
  static std::string base64ToHex(std::string_view base64);

  // Whole cents, halves away from zero; throws PaxError when not finite.
  static std::int64_t toCents(double amount);
  // A decimal amount text as the reply holds it, 0 when it is not a number.
  static double amountOf(std::string_view text);
};

}  // namespace kelth
