// The card-terminal codecs on one transaction each: the PAX sale frame with
// its Base64, the PAX sale reply, the Dejavoo sale XML and its reply (each
// meant to stay under 50 microseconds), and the PNG of a 200-point signature
// (meant to stay under 5 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "payments/dejavoo/dejavoo_utils.h"
#include "payments/pax/pax_utils.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {
namespace {

// Both sale encoders are timed on this one request, so their figures compare like with like.
// Amount and tip add up to 48.67, the total the two canned replies carry.
PaymentTerminalRequest saleRequest() {
  PaymentTerminalRequest r;
  r.amount = 42.17;
  r.tip = 6.5;
  r.referenceNumber = "3f2a9c0d41be77a1";
  r.requestTip = true;
  r.requestSignature = true;
  return r;
}

std::string paxSaleReply() {
  // A std::string, so that + can join it to the literals. It also keeps the escape in a literal of
  // its own: in "\x1fA1B2C3" the hex digits that follow would be read as part of the escape.
  const std::string us = "\x1f";
  // Fields are found by position, so blanks keep their separators: the four in a row after 1230
  // stand for three empty fields.
  return PaxUtils::buildFrame({"0", "T01", "1.28", "000000", "OK", "00" + us + "APPROVAL" + us + "A1B2C3" + us + "H9",
                               "01", "4867" + us + "0" + us + "650" + us + "0" + us + "0" + us + "0",
                               "4242" + us + "1" + us + "1230" + us + us + us + us + "01" + us + "ANN LEE",
                               "17" + us + "3f2a9c0d41be77a1" + us + "20261215103000", "", "", "", "EDCTYPE=01"});
}

// Builds "x,y" pairs joined by '^' along a sine wave: i = 0 gives 20,100, i = 1 gives 23,108
// (108.54 cut to an int), and 200 points end at x = 617.
std::string signature(int points) {
  std::string data;
  for (int i = 0; i < points; ++i) {
    if (i) data += '^';
    data += std::to_string(20 + i * 3) + "," + std::to_string(int(100 + 60 * std::sin(i / 7.0)));
  }
  // The closing pair comes on top of the requested points, so 200 points make 201 pairs before the
  // '~'.
  return data + "^0,65535^~";
}

void BM_PaxSaleCommandBase64(benchmark::State& state) {
  const auto request = saleRequest();
  for (auto _ : state) benchmark::DoNotOptimize(PaxUtils::getCommandBase64("Sale", request));
}
// With no unit set the time prints in nanoseconds: the 50 microsecond target reads as 50,000.
BENCHMARK(BM_PaxSaleCommandBase64);

void BM_PaxParseSaleReply(benchmark::State& state) {
  // Built before the loop, so the framing is not timed with the parse.
  const std::string reply = paxSaleReply();
  for (auto _ : state) benchmark::DoNotOptimize(PaxUtils::parsePaymentResponse(reply, "127.0.0.1"));
}
BENCHMARK(BM_PaxParseSaleReply);

void BM_DejavooSaleXml(benchmark::State& state) {
  const auto request = saleRequest();
  for (auto _ : state) benchmark::DoNotOptimize(DejavooUtils::getSaleString(request));
}
BENCHMARK(BM_DejavooSaleXml);

void BM_DejavooParseSaleReply(benchmark::State& state) {
  // ResultCode has to stay "0", since a payment is read from no other code.
  const std::string reply =
      "<response><RefId>3f2a9c0d41be77a1</RefId><RegisterId>1</RegisterId><TransNum>17</TransNum>"
      "<ResultCode>0</ResultCode><RespMSG>APPROVAL%20A1B2C3</RespMSG><Message>Approved</Message>"
      "<AuthCode>A1B2C3</AuthCode><PaymentType>Credit</PaymentType><TransType>Sale</TransType>"
      "<ExtData>Amount=48.67,InvNum=17,CardType=VISA,BatchNum=1,Tip=6.50,CashBack=0.00,Fee=0.00,"
      "AcntLast4=4242,Name=ANN%20LEE,TotalAmt=48.67,TaxAmount=3.10,EntryType=Chip</ExtData></response>";
  for (auto _ : state) benchmark::DoNotOptimize(DejavooUtils::parsePaymentResponse(reply, "127.0.0.1"));
}
BENCHMARK(BM_DejavooParseSaleReply);

void BM_PaxSignaturePng200Points(benchmark::State& state) {
  const std::string data = signature(200);
  for (auto _ : state) benchmark::DoNotOptimize(PaxUtils::convertSignDataToBase64(data));
}
BENCHMARK(BM_PaxSignaturePng200Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelth
