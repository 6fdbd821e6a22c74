/*
 * Pins the JSON form of the PAX terminal answer and of its nested sections, and checks what its
 * text form gives away. Each section has a sample of its own, and the full response then nests the
 * same data, so a failure can be traced to one section or to the nesting. Values are held as text
 * throughout, amounts included.
 */
#include <gtest/gtest.h>

#include "records/wire/pax_http_response.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Empty strings in the samples stand for values without content. They are written out as "" and
// not as null, unlike absent optional values in other records.
KELTH_RECORD_CONTRACT(PaxHostInformation,
                      R"({"hostResponseCode":"00","hostResponseMessage":"APPROVAL","authCode":"A1",)"
                      R"("hostReferenceNumber":"H9","traceNumber":"","batchNumber":""})")
KELTH_RECORD_CONTRACT(PaxAmountInformation,
                      R"({"approveAmount":"1234","amountDue":"0","tipAmount":"200","cashBackAmount":"0",)"
                      R"("merchantFee_surchargeFee":"0","taxAmount":"55","balance1":"","balance2":""})")
KELTH_RECORD_CONTRACT(PaxAccountInformation,
                      R"({"account":"4242","entryMode":"1","expireDate":"1230","ebtType":"","voucherNumber":"",)"
                      R"("newAccountNo":"","cardType":"01","cardHolder":"ANN LEE","cvdApprovalCode":"",)"
                      R"("cvdMessage":"","cardPresentIndicator":"1"})")
KELTH_RECORD_CONTRACT(PaxTraceInformation,
                      R"({"transactionNumber":"17","referenceNumber":"REF1","timeStamp":"20261215103000"})")
KELTH_RECORD_CONTRACT(
    PaxHttpResponse,
    R"({"status":"0","command":"T01","version":"1.28","responseCode":"000000","responseMessage":"OK",)"
    R"("transactionType":"01","hostInformation":{"hostResponseCode":"00","hostResponseMessage":"APPROVAL",)"
    R"("authCode":"A1","hostReferenceNumber":"H9","traceNumber":"","batchNumber":""},)"
    R"("amountInformation":{"approveAmount":"1234","amountDue":"0","tipAmount":"200","cashBackAmount":"0",)"
    R"("merchantFee_surchargeFee":"0","taxAmount":"55","balance1":"","balance2":""},)"
    R"("accountInformation":{"account":"4242","entryMode":"1","expireDate":"1230","ebtType":"","voucherNumber":"",)"
    R"("newAccountNo":"","cardType":"01","cardHolder":"ANN LEE","cvdApprovalCode":"","cvdMessage":"",)"
    R"("cardPresentIndicator":"1"},"traceInformation":{"transactionNumber":"17","referenceNumber":"REF1",)"
    R"("timeStamp":"20261215103000"},"additionalInformation":"EDCTYPE=01|SIGNDATA=1,2^3,4"})")

TEST(PaxHttpResponse, AbsentSectionsAreEmptyAndCardDataIsMasked) {
  // The input leaves out the amount and trace sections and fills just the fields that the text
  // form has to hide or shorten.
  const auto r = fromJsonText<PaxHttpResponse>(
      R"({"responseCode":"000000","accountInformation":{"account":"4111111111114242","cardHolder":"ANN LEE",)"
      R"("expireDate":"1230"},"hostInformation":{"authCode":"A1B2C3"},"additionalInformation":"SIGNDATA=1,2^3,4"})");
  // A missing section reads as a default object whose fields are empty text, so callers can reach
  // into it without a presence check.
  EXPECT_EQ(r.traceInformation, PaxTraceInformation{});
  EXPECT_EQ(r.amountInformation.approveAmount, "");
  const std::string text = toText(r);
  // The markers cover the leading card digits, the holder, the expiry date, the authorization code
  // and the signature data inside additionalInformation.
  for (const char* secret : {"411111", "ANN LEE", "1230", "A1B2C3", "SIGNDATA"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  // The last four digits must remain, so that a log line can still be matched to a card.
  EXPECT_NE(text.find("4242"), std::string::npos);
}

}  // namespace
}  // namespace kelth
