// The presentation display's card road against the stand-in local server and
// the PAX and Dejavoo stand-ins: the charge, the transaction post, the cancel
// notification, the remote log, the PAX pin and the terminals' failures.

#include <gtest/gtest.h>

#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include "core/event/event_test_support.h"
#include "core/translations.h"
#include "payments/payment_terminal_test_support.h"
#include "payments/pax/pax_utils.h"
#include "payments/secondary_screen/secondary_screen_payment_service.h"
#include "payments/terminal/terminal_context.h"
#include "records/stored_records.h"

namespace kelth {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using standin::TerminalMode;
using testing::runTask;

// 37 characters: the 32 that become the payment reference, then a tail that must not reach the
// terminal but does stay in the posted invoiceId.
constexpr const char* kOrderId = "0123456789abcdef0123456789ABCDEF-tail";
constexpr const char* kReference = "0123456789abcdef0123456789ABCDEF";
// Built from the terminalName and versionNumber that data() fills in, so it changes with them.
constexpr const char* kLinePrefix = "T(Display 1), V(4.2.0), Secondary Screen: ";

bool contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Counts lines, not occurrences: a line that holds the part twice counts once.
std::size_t count(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A terminal that answers every request with one scripted reply, over TLS
// with the stand-in's certificate (PAX) or plain (Dejavoo).
class ScriptedTerminal : public QObject {
 public:
  // A null tls selects the plain server. The certificate is copied into the configuration here, so
  // the pointer is not kept.
  ScriptedTerminal(standin::TerminalAnswer answer, const standin::TerminalCertificate* tls) : m_answer(answer) {
    if (tls) {
      QSslConfiguration config = QSslConfiguration::defaultConfiguration();
      config.setLocalCertificate(tls->certificate);
      config.setPrivateKey(tls->key);
      // The server side asks the client for no certificate; the drivers have none to show.
      config.setPeerVerifyMode(QSslSocket::VerifyNone);
      auto* server = new QSslServer(this);
      server->setSslConfiguration(config);
      // QSslServer derives from QTcpServer, so from here on both kinds are handled through the
      // base pointer.
      m_server = server;
    } else {
      m_server = new QTcpServer(this);
    }
    // This signal comes once a connection is in the pending queue, which for the TLS server is
    // after the handshake. The loop empties the queue, as several connections may be waiting.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = m_server->nextPendingConnection())
        standin::serveTerminalHttp(socket, [this](const standin::RecordedRequest&) {
          // Counts requests, not connections, so tests can tell a look-up alone from a look-up
          // followed by a sale.
          ++requests;
          return m_answer;
        });
    });
    // Port 0 lets the system choose a free one; port() reports it afterwards.
    m_server->listen(QHostAddress::LocalHost, 0);
  }
  int port() const { return m_server->serverPort(); }
  int requests = 0;

 private:
  standin::TerminalAnswer m_answer;
  // Not owned through this pointer: the server is a child of this object and is deleted with it.
  QTcpServer* m_server = nullptr;
};

// Runs the presentation display's payment service on the same bed as the staff drivers. The
// storage is shared, so pins and settings made by one are seen by the other, while each test
// starts with a new bed.
class SecondaryScreenRoadTest : public ::testing::Test {
 protected:
  // The stand-in records a transaction only for an order it holds; these orders live on the display's data.
  SecondaryScreenRoadTest() {
    bed.http.server.replyWith("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object()));
  }
  SecondaryScreenRoadDeps deps() {
    SecondaryScreenRoadDeps d;
    d.storage = bed.http.storage;
    d.translator = translations;
    d.endpoint = Endpoint{};
    d.endpoint.port = bed.http.server.port();
    d.ports.pax = bed.pax.port();
    d.ports.dejavoo = bed.dejavoo.port();
    d.timeouts = {seconds(10), seconds(10), seconds(10)};
    d.timers = &bed.timers;
    // A fixed time makes the posted transactionTime an exact text that can be compared.
    d.clock = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 2), QTime(18, 30, 5))); };
    return d;
  }
  SecondaryScreenPaymentService service() { return SecondaryScreenPaymentService(deps()); }

  // The charge without tip is 10.00 + 0.88 + 0.30 = 11.18, and most expected amounts below derive
  // from it. Each call makes its own order, so changing the id through the shared pointer stays
  // within one test.
  static SecondaryScreenPaymentData data(const std::string& type = "pax") {
    auto order = std::make_shared<Order>();
    order->id = kOrderId;
    order->subtotalAmount = 10.00;
    order->totalTaxAmount = 0.88;
    order->tipsAmount = 1.5;
    order->totalAmount = 99;  // never charged: the parts are
    order->tableName = "T4";
    order->numOfGuest = 3;
    SecondaryScreenPaymentData d;
    d.order = order;
    d.ccSurcharge = 0.30;
    d.requireCCSurcharge = true;
    d.terminalName = "Display 1";
    d.posId = "pos-9";
    d.serverIp = "127.0.0.1";
    d.versionNumber = "4.2.0";
    d.companyId = "co-1";
    d.branchId = "br-2";
    d.terminalType = type;
    d.terminalIp = "127.0.0.1";
    d.hardwareSerialNumber = "HSN-5";
    d.staffId = 17;
    return d;
  }

  std::vector<std::string> lines(std::size_t atLeast) { return bed.allLogLines(atLeast); }

  testing::CardTerminalBed bed;
  std::shared_ptr<Translations> translations = std::make_shared<Translations>();
};

TEST_F(SecondaryScreenRoadTest, TheChargeSumsTheOrdersPartsAndSendsTheTipAndTheReference) {
  struct Case {
    const char* what;
    bool requireSurcharge;
    std::optional<double> surcharge;
    std::optional<double> tip;
    std::int64_t amountCents;
    std::int64_t tipCents;
  };
  // With the surcharge the parts give 1000 + 88 + 30 = 1118 cents, without it 1088. The third row
  // has a surcharge of 1.5 that must be ignored because it is not required. A missing tip falls
  // back to the order's 1.50, while an explicit 0.0 in the last row stays 0.
  const Case cases[] = {
      {"surcharge required, tip 2", true, 0.30, 2.0, 1118, 200},
      {"no tip: the order's", true, 0.30, std::nullopt, 1118, 150},
      {"surcharge not required", false, 1.5, 2.0, 1088, 200},
      {"surcharge required but absent", true, std::nullopt, 0.0, 1088, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto d = data();
    d.requireCCSurcharge = c.requireSurcharge;
    d.ccSurcharge = c.surcharge;
    // Replaces the first character with 0 to 3, giving each case its own reference. Otherwise the
    // second case would be answered as a duplicate of the first. Case 0 leaves the id unchanged.
    d.order->id = std::string(kOrderId).replace(0, 1, std::to_string(n++));
    const PaymentProcessResult r = runTask(service().makeCreditCardPayment(d, c.tip));
    ASSERT_TRUE(r.isSuccess) << c.what << ": " << r.message.value_or("");
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->statusID, 5);
    const auto& t = bed.pax.transactions().back();
    EXPECT_EQ(t.amountCents, c.amountCents) << c.what;
    EXPECT_EQ(t.tipCents, c.tipCents) << c.what;
    EXPECT_EQ(t.reference, d.order->id.substr(0, 32)) << c.what;
  }
  // Waits for 16 lines, four for each of the four charges, before searching them.
  const auto all = lines(4 * 4);
  EXPECT_TRUE(contains(all, std::string(kLinePrefix) + "payment data: "));
  EXPECT_TRUE(contains(all, "\"amount\":11.18"));
  EXPECT_TRUE(contains(all, "\"requestTip\":false,\"requestSignature\":false"));
  EXPECT_TRUE(contains(all, "[127.0.0.1 - " + std::string(kReference).replace(0, 1, "0") +
                                "] Payment requested: $11.18 & $2.00"));
  // The lines are posted without waiting: the last charge's may still be on its way.
  EXPECT_TRUE(testing::waitUntil(
      [&] { return count(lines(0), "credit card payment go through, go to signature page") == 4u; },
      testing::CardTerminalBed::kLogWaitMs));
}

TEST_F(SecondaryScreenRoadTest, TerminalKindsWithoutAClientContactNothing) {
  for (const char* type : {"clover", "cardconnect", "none", "adyenTerminal"}) {
    const PaymentProcessResult r = runTask(service().makeCreditCardPayment(data(type), 2.0));
    EXPECT_FALSE(r.isSuccess) << type;
    EXPECT_EQ(r.message, SecondaryScreenPaymentService::kNotSetUp) << type;
  }
  EXPECT_TRUE(bed.pax.frames().empty());
  EXPECT_TRUE(bed.dejavoo.requests().empty());
  // The adyen amount holds the tip, which is then not sent apart, under a 20-character reference.
  const auto all = lines(4);
  // 10.00 + 0.88 + 0.30 plus the tip of 2.00 makes 13.18. Sending the tip in its own field as well
  // would count it twice.
  EXPECT_TRUE(contains(all, "\"tip\":null,\"amount\":13.18"));
  EXPECT_TRUE(contains(all, "\"ecrRefNum\":\"0123456789abcdef0123\","));
}

TEST_F(SecondaryScreenRoadTest, AShortOrderIdFailsWithTheGenericTextAfterOneExceptionLine) {
  auto d = data();
  // 18 characters cannot supply the 32 that the reference takes, so the charge fails before a
  // frame is built.
  d.order->id = "short-id-of-19-chr";
  const PaymentProcessResult r = runTask(service().makeCreditCardPayment(d, 1.0));
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.message, "Something went wrong, please try again");
  // The line names the order by the first 16 characters of its id, here cut in the middle of
  // "chr".
  EXPECT_TRUE(bed.logged("info", "payment API exception short-id-of-19-c : "));
  EXPECT_TRUE(bed.pax.frames().empty());
}

TEST_F(SecondaryScreenRoadTest, ADuplicateAnswerIsTheFirstSalesApprovalAndChargesNothingMore) {
  // The first sale's reply was lost; the retry asks with the same reference.
  bed.pax.setModeFor(kReference, TerminalMode::CloseConnection);
  const PaymentProcessResult lost = runTask(service().makeCreditCardPayment(data(), 2.0));
  EXPECT_FALSE(lost.isSuccess);
  EXPECT_EQ(bed.pax.chargesFor(kReference), 1);
  // Removes the scripted failure but not the booked sale, so the next request with this reference
  // meets the first one.
  bed.pax.clearModesFor();
  const PaymentProcessResult again = runTask(service().makeCreditCardPayment(data(), 2.0));
  ASSERT_TRUE(again.isSuccess);
  ASSERT_TRUE(again.data);
  // statusID 0 marks an answer about an earlier sale; a new one has 5. Both count as success and
  // lead on to the signature page.
  EXPECT_EQ(again.data->statusID, 0);
  EXPECT_EQ(again.data->resultCode, PaxUtils::kDuplicate);
  EXPECT_EQ(again.data->ecrRefNum, kReference);
  EXPECT_EQ(bed.pax.chargesFor(kReference), 1);
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1] Duplicate: "));
  EXPECT_TRUE(bed.logged("info", "credit card payment got duplicate transaction, go to signature page"));
  EXPECT_TRUE(bed.logged("error", "Pax payment exception: "));

  // Dejavoo: the look-up finds the sale, and no second sale is sent.
  auto d = data("dejavoo");
  ASSERT_TRUE(runTask(service().makeCreditCardPayment(d, 2.0)).isSuccess);
  const auto sent = bed.dejavoo.requests().size();
  const PaymentProcessResult found = runTask(service().makeCreditCardPayment(d, 2.0));
  ASSERT_TRUE(found.isSuccess);
  EXPECT_EQ(found.data->statusID, 0);
  EXPECT_EQ(bed.dejavoo.requests().size(), sent + 1);  // the look-up alone
  EXPECT_EQ(bed.dejavoo.chargesFor(kReference), 1);
}

TEST_F(SecondaryScreenRoadTest, TerminalRefusalsPassTheirTextOn) {
  bed.pax.setMode(TerminalMode::Decline);
  bed.dejavoo.setMode(TerminalMode::Decline);
  // The texts differ because each is the terminal's own wording, handed on unchanged.
  EXPECT_EQ(runTask(service().makeCreditCardPayment(data("pax"), 0.0)).message, "DECLINE");
  EXPECT_EQ(runTask(service().makeCreditCardPayment(data("dejavoo"), 0.0)).message, "Declined");

  // A PAX 404: its body, with one error line.
  ScriptedTerminal notFound(standin::TerminalAnswer::reply("no such page", 404), &bed.certificate);
  auto d = deps();
  d.ports.pax = notFound.port();
  const PaymentProcessResult r = runTask(SecondaryScreenPaymentService(d).makeCreditCardPayment(data(), 0.0));
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.message, "no such page");
  EXPECT_TRUE(bed.logged("error", "Pax payment error: no such page"));
  EXPECT_EQ(count(bed.logLines("error"), "Pax payment error: "), 1u);

  // A Dejavoo refusal without a Message: the empty text, which becomes the generic one.
  ScriptedTerminal bare(standin::TerminalAnswer::reply("<response><ResultCode>1</ResultCode></response>"), nullptr);
  d = deps();
  d.ports.dejavoo = bare.port();
  // Called directly because the payment service replaces an empty message with the generic text.
  // The last check on this terminal goes through the service and shows that replacement.
  const SecondaryScreenDejavooService dejavoo(d);
  auto request = PaymentTerminalRequest{};
  request.amount = 5;
  request.referenceNumber = "R-bare";
  const PaymentResult paid = runTask(dejavoo.pay(data("dejavoo"), request));
  EXPECT_FALSE(paid.success);
  EXPECT_EQ(paid.message, "");
  EXPECT_EQ(bare.requests, 2);  // the look-up, then the sale
  EXPECT_EQ(runTask(SecondaryScreenPaymentService(d).makeCreditCardPayment(data("dejavoo"), 0.0)).message,
            "Something went wrong, please try again");

  // An empty reference: nothing is sent.
  request.referenceNumber = "";
  const auto before = bed.dejavoo.requests().size();
  EXPECT_EQ(runTask(SecondaryScreenDejavooService(deps()).pay(data("dejavoo"), request)).message,
            "Malformatted Payload");
  EXPECT_EQ(bed.dejavoo.requests().size(), before);
}

TEST_F(SecondaryScreenRoadTest, DejavooLooksUpThenPausesBeforeItsOneSale) {
  const PaymentProcessResult r = runTask(service().makeCreditCardPayment(data("dejavoo"), 2.0));
  ASSERT_TRUE(r.isSuccess) << r.message.value_or("");
  EXPECT_EQ(r.data->statusID, 5);
  // Has to stop the test when it fails, since the next two lines index into the list.
  ASSERT_EQ(bed.dejavoo.requests().size(), 2u);
  EXPECT_NE(bed.dejavoo.requests()[0].find("<TransType>Status</TransType>"), std::string::npos);
  EXPECT_NE(bed.dejavoo.requests()[1].find("<TransType>Sale</TransType>"), std::string::npos);
  // The Dejavoo amount includes the tip: 11.18 + 2.00 = 13.18. The PAX keeps the two apart as 1118
  // and 200 cents.
  EXPECT_EQ(bed.dejavoo.transactions().back().amount, "13.18");
  EXPECT_EQ(bed.timers.delays, std::vector<milliseconds>{milliseconds(400)});
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1] Returned: "));

  // A look-up that got no answer sends no sale: the first one may exist.
  ScriptedTerminal dropping(standin::TerminalAnswer::close(), nullptr);
  auto d = deps();
  d.ports.dejavoo = dropping.port();
  EXPECT_FALSE(runTask(SecondaryScreenPaymentService(d).makeCreditCardPayment(data("dejavoo"), 2.0)).isSuccess);
  // One request, the look-up. The sale stays back when the look-up fails in transport, unlike a
  // look-up that is answered without finding a sale.
  EXPECT_EQ(dropping.requests, 1);
  EXPECT_TRUE(bed.logged("error", "Dejavoo payment exception: "));
}

TEST_F(SecondaryScreenRoadTest, TheCommandTravelsAsTheWholeQueryAndAddressesStayHosts) {
  PaymentTerminalRequest request;
  request.amount = 11.18;
  request.tip = 2;
  request.referenceNumber = kReference;
  const std::string command = PaxUtils::getCommandBase64("Sale", request);
  // The Base64 command is the whole query, with no parameter name before it and no further
  // escaping.
  EXPECT_EQ(paxCommandUrl("10.0.0.7", 10009, command), "https://10.0.0.7:10009/?" + command);
  const auto dejavoo = dejavooRequestUrl("10.0.0.8", 8443, "<request>a&b=c d</request>");
  // Here the request is the value of a named parameter, so reserved characters must be escaped. A
  // raw & in the XML would end the value early and start another parameter.
  EXPECT_EQ(dejavoo, "http://10.0.0.8:8443/cgi.html?TerminalTransaction=%3Crequest%3Ea%26b%3Dc%20d%3C%2Frequest%3E");
  // A path, a port, nothing at all, a space and a user part: none of these is a bare host, and
  // both builders return no URL for them. Otherwise a stored address could steer the command to
  // another place.
  for (const char* address : {"10.0.0.7/evil?x=", "10.0.0.7:99", "", "a b", "user@10.0.0.7"}) {
    EXPECT_FALSE(paxCommandUrl(address, 10009, command)) << address;
    EXPECT_FALSE(dejavooRequestUrl(address, 8443, "<x/>")) << address;
  }
  // What the terminal decoded is the command as built.
  ASSERT_TRUE(runTask(service().makeCreditCardPayment(data(), 2.0)).isSuccess);
  ASSERT_EQ(bed.pax.frames().size(), 1u);
  // The service adds the hardware serial number from its data, so the expected request needs it as
  // well. The prompts stay off, as they are by default in the request.
  auto sent = request;
  sent.amount = 11.18;
  sent.hsn = "HSN-5";
  EXPECT_EQ(bed.pax.frames()[0], PaxUtils::getCommandFrame("Sale", sent));
  // A delivered address that is no host contacts nothing.
  auto d = data();
  d.terminalIp = "127.0.0.1/x";
  EXPECT_FALSE(runTask(service().makeCreditCardPayment(d, 2.0)).isSuccess);
  // Still the one frame of the good charge: the bad address failed before a connection was made.
  EXPECT_EQ(bed.pax.frames().size(), 1u);
}

TEST_F(SecondaryScreenRoadTest, ThePaxCertificateIsPinnedAtFirstContactInTheStaffDriversStore) {
  // Building the bed stores a setting but contacts no terminal, so no pin may exist yet.
  ASSERT_FALSE(TerminalPins(bed.http.storage).pinFor("127.0.0.1"));
  ASSERT_TRUE(runTask(service().makeCreditCardPayment(data(), 0.0)).isSuccess);
  // The pin is the SHA-256 digest of the certificate in lower-case hexadecimal, computed here
  // independently of the service.
  const std::string first = bed.certificate.certificate.digest(QCryptographicHash::Sha256).toHex().toStdString();
  EXPECT_EQ(TerminalPins(bed.http.storage).pinFor("127.0.0.1"), first);
  EXPECT_TRUE(bed.logged("info", "PAX terminal certificate pinned for 127.0.0.1"));
  // The POS window's other keys are still there, in memory and in the file.
  EXPECT_TRUE(StoredRecords(*bed.http.storage).posTerminalSetting());
  // The display writes its pin into the storage the staff side uses. A save that replaced the
  // whole content would lose the terminal name.
  EXPECT_EQ(bed.http.storage->terminalName(), "Till 1");

  // Another certificate at that address is refused before the command leaves.
  QTemporaryDir otherDir;
  const auto other = standin::makeTerminalCertificate(otherDir.path());
  standin::PaxTerminal impostor(other.certificate, other.key);
  impostor.listen();
  auto d = deps();
  d.ports.pax = impostor.port();
  auto payData = data();
  // Gives this charge a reference of its own, so its outcome cannot be mixed up with the first
  // charge.
  payData.order->id = "Y" + payData.order->id;
  const PaymentProcessResult refused = runTask(SecondaryScreenPaymentService(d).makeCreditCardPayment(payData, 0.0));
  EXPECT_FALSE(refused.isSuccess);
  // The display shows the translated text, so the expectation asks the same translator for the key
  // instead of spelling out a wording.
  EXPECT_EQ(refused.message, translations->tr(TerminalDriver::kPinChangedKey));
  EXPECT_TRUE(impostor.frames().empty());
  EXPECT_TRUE(bed.logged("error", "Pax payment exception: certificate changed at 127.0.0.1"));
  EXPECT_EQ(TerminalPins(bed.http.storage).pinFor("127.0.0.1"), first);

  // Saving the address again forgets the pin: the next charge pins the new one.
  clearTerminalPin(bed.http.storage, "127.0.0.1");
  ASSERT_TRUE(runTask(SecondaryScreenPaymentService(d).makeCreditCardPayment(payData, 0.0)).isSuccess);
  EXPECT_EQ(impostor.frames().size(), 1u);
  EXPECT_EQ(TerminalPins(bed.http.storage).pinFor("127.0.0.1"),
            other.certificate.digest(QCryptographicHash::Sha256).toHex().toStdString());
}

TEST_F(SecondaryScreenRoadTest, ASilentTerminalEndsTheChargeWithTheGenericFailure) {
  testing::FakeTimerSource deadlines;
  auto d = deps();
  // Restores the default limits in place of the ten seconds from deps(), because the delays are
  // compared at the end. The fake source fires them on demand.
  d.timeouts = TerminalTimeouts{};
  d.deadlines = &deadlines;
  bed.pax.setMode(TerminalMode::TimeOut);
  // The task is kept, not awaited: it must still be running when the deadline is fired by hand.
  // runTask finishes it further down.
  auto paid = SecondaryScreenPaymentService(d).makeCreditCardPayment(data(), 0.0);
  // The deadline may fire only after the terminal holds the command, or the test would cover a
  // charge that was never sent.
  ASSERT_TRUE(testing::waitUntil([&] { return bed.pax.frames().size() == 1; }, 30000));
  ASSERT_EQ(deadlines.pending.size(), 1u);
  deadlines.fireNext();
  const PaymentProcessResult r = runTask(std::move(paid));
  EXPECT_FALSE(r.isSuccess);
  // The display's service catches the time-out and returns the generic text, whereas
  // PaymentTerminalApi lets TerminalTimeout through to its caller. The cause survives in the log
  // line checked next.
  EXPECT_EQ(r.message, "Something went wrong, please try again");
  EXPECT_TRUE(bed.logged("info", "payment API exception 0123456789abcdef : The card terminal did not answer in time"));

  // A silent Dejavoo look-up stops the sale before it is sent.
  bed.dejavoo.setMode(TerminalMode::TimeOut);
  auto looked = SecondaryScreenPaymentService(d).makeCreditCardPayment(data("dejavoo"), 0.0);
  ASSERT_TRUE(testing::waitUntil([&] { return bed.dejavoo.requests().size() == 1; }, 30000));
  ASSERT_EQ(deadlines.pending.size(), 1u);
  deadlines.fireNext();
  EXPECT_EQ(runTask(std::move(looked)).message, "Something went wrong, please try again");
  // 120 s for the PAX sale, which waits for a cardholder, and 30 s for the Dejavoo look-up, which
  // does not.
  EXPECT_EQ(deadlines.delays, (std::vector<milliseconds>{seconds(120), seconds(30)}));
  QTest::qWait(50);
  // After a short wait there is still just the look-up, so no sale was sent late.
  EXPECT_EQ(bed.dejavoo.requests().size(), 1u);
}

PaymentResponse cardResponse() {
  PaymentResponse r;
  r.message = "APPROVED";
  r.transactionType = "Sale";
  r.authCode = "A1B2C3";
  r.ecrRefNum = kReference;
  r.transactionNumber = "77";
  r.statusID = 5;
  r.totalAmount = 13.18;
  r.tipAmount = 2;
  r.saleAmount = 11.18;
  r.signature = "iVBORw0KGgoSIGNATUREIMAGE";
  r.additionalInfo = "EDCTYPE=01";
  r.cardNum = "4111111111111234";
  r.cardType = "MC";
  r.nameOnCard = "PAT QUINTERO";
  r.expDate = "1229";
  r.terminalIP = "10.0.0.7";
  r.terminalPort = "10009";
  return r;
}

TEST_F(SecondaryScreenRoadTest, TheTransactionGoesWithItsKeysInOrderAndThePosIdHeader) {
  // Without a signature argument the one in the response is posted; a given one takes its place,
  // as the mapping test shows.
  ASSERT_TRUE(runTask(service().completeCreditCardPayment(data(), cardResponse(), std::nullopt)));
  const auto posts = bed.http.server.requestsTo("POST", "/v2/payment/credit-card");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].header("pos_id"), "pos-9");
  const Json body = posts[0].json();
  std::vector<std::string> keys;
  // Collects the keys in the order they are held, since the comparison below covers order as well
  // as presence. Both "ID" and "id" are expected.
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "ID", "id", "companyID", "branchID", "paymentId", "invoiceId", "invoiceNumber", "orderIndex", "staffId",
      "invoiceType", "tableName", "serverID", "guestNum", "saleAmount", "totalAmount", "authCode", "cardNum",
      "cardType", "cardTypeID", "ecrRefNum", "expDate", "isBatchClosed", "nameOnCard", "refNum", "status",
      "statusID", "taxAmount", "tipAmount", "transactionTime", "signature", "additionalInfo", "creditTerminalType",
      "posName", "terminalIP", "terminalPort", "lastModified", "creditCardSurchargeCharge", "transactionNumber",
      "transactionType", "POSReferenceNumber"};
  EXPECT_EQ(keys, expected);
  // Several fields share one source: staffId and serverID are both 17, refNum and
  // transactionNumber are both 77, and the reference fills ecrRefNum and POSReferenceNumber.
  // invoiceId keeps the full order id with its tail. Unknown values are sent as null.
  const Json want = Json::parse(R"({"ID":null,"id":null,"companyID":"co-1","branchID":"br-2","paymentId":null,
    "invoiceId":"0123456789abcdef0123456789ABCDEF-tail","invoiceNumber":null,"orderIndex":null,"staffId":17,
    "invoiceType":null,"tableName":"T4","serverID":17,"guestNum":3,"saleAmount":11.18,"totalAmount":13.18,
    "authCode":"A1B2C3","cardNum":"4111111111111234","cardType":"MC","cardTypeID":null,
    "ecrRefNum":"0123456789abcdef0123456789ABCDEF","expDate":"1229","isBatchClosed":false,
    "nameOnCard":"PAT QUINTERO","refNum":"77","status":"Approved","statusID":5,"taxAmount":0.88,"tipAmount":2.0,
    "transactionTime":"2026-04-02T18:30:05.000","signature":"iVBORw0KGgoSIGNATUREIMAGE",
    "additionalInfo":"EDCTYPE=01","creditTerminalType":"pax","posName":"Display 1","terminalIP":"10.0.0.7",
    "terminalPort":"10009","lastModified":null,"creditCardSurchargeCharge":0.3,"transactionNumber":"77",
    "transactionType":"Sale","POSReferenceNumber":"0123456789abcdef0123456789ABCDEF"})");
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_EQ(body.value(it.key(), Json()), it.value()) << it.key();

  // The card data reaches the server only: no log line holds it.
  const auto all = lines(2);
  EXPECT_TRUE(contains(all, "credit card transaction "));
  EXPECT_TRUE(contains(all, "complete credit card payment true"));
  // "411111" is searched apart from the full number, so a line that shows just the leading digits
  // of the card fails too.
  for (const char* secret : {"4111111111111234", "411111", "1229", "PAT QUINTERO", "SIGNATUREIMAGE", "A1B2C3"})
    EXPECT_FALSE(contains(all, secret)) << secret;
}

TEST_F(SecondaryScreenRoadTest, TheMappingRowsFollowTheTerminalType) {
  struct Case {
    const char* type;
    bool requireSurcharge;
    const char* cardType;
    const char* terminalType;
    double saleAmount;
    Json terminalIP;
    Json terminalPort;
    Json surcharge;
  };
  // Both adyen kinds are posted as "adyen", with a sale amount less the tip: 11.18 - 2.00 = 9.18.
  // Cardconnect spells out the card brand and has no port. The surcharge is 0.0 when not required,
  // although data() holds 0.30.
  const Case cases[] = {
      {"cardconnect", true, "MASTERCARD", "cardconnect", 11.18, "0.0.0.0", nullptr, 0.3},
      {"adyenCardReader", false, "MC", "adyen", 9.18, "0.0.0.0", "10009", 0.0},
      {"adyenTerminal", true, "MC", "adyen", 9.18, "10.0.0.7", "10009", 0.3},
      {"dejavoo", false, "MC", "dejavoo", 11.18, "10.0.0.7", "10009", 0.0},
  };
  for (const Case& c : cases) {
    auto d = data(c.type);
    d.requireCCSurcharge = c.requireSurcharge;
    // Builds the body without posting it, so the rows need no server reply.
    const Json body = service().transactionBody(d, cardResponse(), "given-signature");
    EXPECT_EQ(body["cardType"], c.cardType) << c.type;
    EXPECT_EQ(body["creditTerminalType"], c.terminalType) << c.type;
    // 9.18 is the result of a subtraction in floating point, so an exact comparison could fail in
    // the last bit.
    EXPECT_DOUBLE_EQ(body["saleAmount"].get<double>(), c.saleAmount) << c.type;
    EXPECT_EQ(body["terminalIP"], c.terminalIP) << c.type;
    EXPECT_EQ(body["terminalPort"], c.terminalPort) << c.type;
    EXPECT_EQ(body["creditCardSurchargeCharge"], c.surcharge) << c.type;
    EXPECT_EQ(body["signature"], "given-signature") << c.type;
  }
  auto discover = cardResponse();
  discover.cardType = "DISC";
  discover.terminalIP = std::nullopt;
  EXPECT_EQ(service().transactionBody(data("cardconnect"), discover, std::nullopt)["cardType"], "DISCOVER");
  EXPECT_EQ(service().transactionBody(data("pax"), discover, std::nullopt)["terminalIP"], "0.0.0.0");
}

TEST_F(SecondaryScreenRoadTest, ARefusedPostIsRepeatedOnceAfter100Ms) {
  // Applies to the first post alone. The repeat then meets the empty JSON object that the fixture
  // set up as the standing reply.
  bed.http.server.replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::text("busy", 503));
  EXPECT_TRUE(runTask(service().completeCreditCardPayment(data(), cardResponse(), "sig")));
  EXPECT_EQ(bed.http.server.requestsTo("POST", "/v2/payment/credit-card").size(), 2u);
  // A single 100 ms pause lies between the two attempts. The bed's timers record it without really
  // waiting.
  EXPECT_EQ(bed.timers.delays, std::vector<milliseconds>{milliseconds(100)});
  const auto info = bed.logLines("info", 4);
  const auto retry = std::find_if(info.begin(), info.end(),
                                  [](const std::string& l) { return l.find("createCreditCardTransaction retry") != std::string::npos; });
  // Compares the whole line, prefix included, unlike the search for the retry line above, which
  // accepts the text anywhere in a line.
  const auto done = std::find(info.begin(), info.end(), std::string(kLinePrefix) + "complete credit card payment true");
  ASSERT_NE(retry, info.end());
  ASSERT_NE(done, info.end());

  // Refused twice, or nothing listening: false, never thrown.
  bed.http.server.replyWith("POST", "/v2/payment/credit-card", standin::StandinReply::text("busy", 404));
  // The 404 is now the standing reply, so the repeat is refused too. The caller gets false and
  // must not expect an exception.
  EXPECT_FALSE(runTask(service().completeCreditCardPayment(data(), cardResponse(), "sig")));
  EXPECT_TRUE(bed.logged("info", "complete credit card payment false"));
  auto d = deps();
  d.endpoint.port = standin::unusedLoopbackPort();
  EXPECT_FALSE(runTask(SecondaryScreenPaymentService(d).createCreditCardTransaction(data(), cardResponse(), "sig")));
  auto noHost = data();
  noHost.serverIp = "not a host";
  // An address that is no host cannot make a URL. It ends in false like a refused post.
  EXPECT_FALSE(runTask(service().createCreditCardTransaction(noHost, cardResponse(), "sig")));
}

TEST_F(SecondaryScreenRoadTest, TheCancelNotificationAndTheLogLinesGoWithoutWaiting) {
  // The service is a temporary and is gone at the end of this statement, while the post may still
  // be on its way. The notification must therefore not depend on the service staying alive.
  service().cancelPayment(data());
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.http.server.requestsTo("POST", "/v2/notification").empty(); }));
  const auto n = bed.http.server.requestsTo("POST", "/v2/notification")[0];
  // Unlike the transaction post, the notification has no pos_id header; the POS is named in the
  // posIDs list of the body.
  EXPECT_FALSE(n.header("pos_id"));
  EXPECT_EQ(n.json(), Json::parse(R"({"title":"REQUEST_TO_CANCEL_CURRENT_PAYMENT","description":null,
    "playSound":false,"orderId":null,"posIDs":["pos-9"],"notificationType":"REQUEST_TO_CANCEL_CURRENT_PAYMENT"})"));

  const SecondaryScreenLogService log(deps().endpoint);
  log.info("127.0.0.1", "Bar 2", "1.0.3", "opened");
  log.error("127.0.0.1", "Bar 2", "1.0.3", "failed \"x\"");
  EXPECT_EQ(bed.logLines("info", 1).back(), "T(Bar 2), V(1.0.3), Secondary Screen: opened");
  EXPECT_EQ(bed.logLines("error", 1).back(), "T(Bar 2), V(1.0.3), Secondary Screen: failed \"x\"");
  const auto raw = bed.http.server.requestsTo("POST", "/api/log/error")[0];
  // The body is a single JSON string, not an object: the line stands in quotes and its own quotes
  // are escaped.
  EXPECT_EQ(raw.body, R"("T(Bar 2), V(1.0.3), Secondary Screen: failed \"x\"")");

  // Nowhere to go: nothing reaches the caller.
  Endpoint refused;
  refused.port = standin::unusedLoopbackPort();
  SecondaryScreenLogService(refused).info("127.0.0.1", "Bar 2", "1.0.3", "lost");
  // Two problems at once: an address that is no host, and a message with bytes that are not valid
  // UTF-8, which JSON text cannot hold as they are. Neither may surface as an exception in the
  // caller.
  SecondaryScreenLogService(refused).error("no host here", "Bar 2", "1.0.3", std::string("\xff\xfe bad"));
  // Everything but the endpoint keeps its default, so a cancel has to work without storage,
  // translator or timers being supplied.
  SecondaryScreenPaymentService(SecondaryScreenRoadDeps{.endpoint = refused}).cancelPayment(data());
  // The calls above return before their requests fail. Running the event loop for a moment lets
  // those failures come back while the test can still notice a crash.
  QTest::qWait(100);
}

}  // namespace
}  // namespace kelth
