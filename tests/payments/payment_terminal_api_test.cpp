#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "payments/pax/pax_utils.h"
#include "payments/terminal/cardconnect_terminal_api.h"
#include "payments/terminal/pax_api.h"
#include "records/wire/payment_terminal_request.h"
#include "payments/terminal/terminal_transport.h"
#include "api/api_service.h"
#include "payments/payment_terminal_test_support.h"
#include "core/event/event_test_support.h"

namespace kelth {
namespace {

using std::chrono::milliseconds;
using standin::TerminalMode;
using testing::CardTerminalBed;
using testing::runTask;

bool contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

class PaymentTerminalApiTest : public ::testing::Test {
 protected:
  CardTerminalBed bed;
};

TEST_F(PaymentTerminalApiTest, TerminalKindsWithoutADriverAndMissingSettingsContactNothing) {
  // The stored setting stays "pax" with a working address here, so it is the kind handed to the
  // api that stops these calls. The empty string counts as a kind without a driver as well.
  for (const char* type : {"none", "clover", "cardconnect", "adyenTerminal", ""}) {
    const auto api = bed.api(type);
    const PaymentResult paid = runTask(api.payCC("R1", false, 10, 0));
    EXPECT_FALSE(paid.success) << type;
    EXPECT_EQ(paid.message, PaymentTerminalApi::kNotSetUp) << type;
    EXPECT_EQ(runTask(api.refundCC(5)).message, PaymentTerminalApi::kNotSetUp);
    EXPECT_EQ(runTask(api.ebtPay("food", "R1", 5)).message, PaymentTerminalApi::kNotSetUp);
    EXPECT_FALSE(runTask(api.voidCC("127.0.0.1", "R1", "1")));
    EXPECT_FALSE(runTask(api.tipAdjustCC("127.0.0.1", "R1", "1", 2)));
    EXPECT_FALSE(runTask(api.doBatch("127.0.0.1")));
    EXPECT_FALSE(runTask(api.getEBTBalance("food", "R1")).has_value());
    EXPECT_FALSE(runTask(api.getSummary("127.0.0.1")).has_value());
  }
  // With the setting gone, even the two kinds that have a driver know no address, and payCC must
  // give the same not-set-up text instead of trying a connection.
  StoredRecords(*bed.http.storage).setPosTerminalSetting(std::nullopt);
  for (const char* type : {"pax", "dejavoo"}) {
    EXPECT_EQ(runTask(bed.api(type).payCC("R1", true, 10, 0)).message, PaymentTerminalApi::kNotSetUp);
    EXPECT_FALSE(runTask(bed.api(type).getEBTBalance("food", "R1")).has_value());
  }
  // Checked at the end so that it covers both halves: neither the kinds without a driver nor the
  // removed setting let a command out.
  EXPECT_TRUE(bed.pax.frames().empty());
  EXPECT_TRUE(bed.dejavoo.requests().empty());
}

TEST_F(PaymentTerminalApiTest, PaxSaleVoidAdjustAndRefundGoToTheTerminalAndARetryChargesOnce) {
  bed.storeTerminal("pax", true, false);
  const auto api = bed.api("pax");
  // The second argument lets the setting's prompts through, 12.34 is the amount and 2 the tip. The
  // reference REF1 identifies the sale in the retry, adjust and void steps below.
  const PaymentResult paid = runTask(api.payCC("REF1", true, 12.34, 2));
  ASSERT_TRUE(paid.success) << paid.message;
  EXPECT_EQ(paid.response->statusID, 5);
  EXPECT_EQ(paid.response->terminalIP, "127.0.0.1");
  // The expected frame is built with the same PaxUtils routine the driver's command is compared
  // to, so this checks which fields are filled in and with what, not the encoding itself.
  PaymentTerminalRequest sale;
  sale.amount = 12.34;
  sale.tip = 2;
  sale.referenceNumber = "REF1";
  sale.requestTip = true;  // the setting's tip prompt, and the caller asked for it
  EXPECT_EQ(bed.pax.frames().back(), PaxUtils::getCommandFrame("Sale", sale));

  // Same reference, so the terminal reports a duplicate. That still counts as success, told apart
  // by statusID 0 instead of the 5 of a new sale, and the number of charges stays at 1.
  const PaymentResult again = runTask(api.payCC("REF1", true, 12.34, 2));
  ASSERT_TRUE(again.success);
  EXPECT_EQ(again.response->statusID, 0);
  EXPECT_EQ(bed.pax.chargesFor("REF1"), 1);

  const std::string number = *paid.response->transactionNumber;
  EXPECT_TRUE(runTask(api.tipAdjustCC("127.0.0.1", "REF1", number, 3)));
  // An adjust carries the new tip in the amount field and leaves tip at 0: tipAdjustCC with 3 must
  // give amount 3, tip 0. Swapping the two would send an adjustment to zero.
  PaymentTerminalRequest adjust;
  adjust.tip = 0;
  adjust.amount = 3;
  adjust.terminalIP = "127.0.0.1";
  adjust.referenceNumber = "REF1";
  adjust.transactionNum = number;
  EXPECT_EQ(bed.pax.frames().back(), PaxUtils::getCommandFrame("Adjust", adjust));
  EXPECT_TRUE(runTask(api.voidCC("127.0.0.1", "REF1", number)));
  // The sale was the first transaction booked, so front() is the one the void has to mark.
  EXPECT_TRUE(bed.pax.transactions().front().voided);

  const PaymentResult refund = runTask(api.refundCC(4.5));
  ASSERT_TRUE(refund.success);
  EXPECT_EQ(bed.pax.transactions().back().transactionType, "02");
  // refundCC takes an amount and no reference, so one has to be generated on the way. Its 16
  // characters are the length newReference produces.
  EXPECT_EQ(bed.pax.transactions().back().reference.size(), 16u);

  // Log texts use two number styles: the request dump and the adjust and refund lines print 2.0 or
  // 4.5, while the "Payment requested" line prints money with two decimals.
  EXPECT_TRUE(bed.logged("info", "payment data request: {hsn: null, tip: 2.0, amount: 12.34, terminalIP: null"));
  EXPECT_TRUE(bed.logged("info", "requestTip: true, requestSignature: false}"));
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1 - REF1] Payment requested: $12.34 & $2.00"));
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1] Duplicate: "));
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1 - REF1] Tip Adjust requested: 3.0"));
  EXPECT_TRUE(bed.logged("info", "[127.0.0.1] Refund requested: 4.5"));
}

TEST_F(PaymentTerminalApiTest, DineInOverrideGatesTheTipAndSignaturePrompts) {
  // Both prompts are on in the setting, so any false in the log comes from the caller's argument.
  // A prompt is sent when setting and argument are both true: P1 passes false and loses both, P2
  // passes true and keeps both.
  bed.storeTerminal("pax", true, true);
  runTask(bed.api("pax").payCC("P1", false, 1, 0));
  runTask(bed.api("pax").payCC("P2", true, 1, 0));
  EXPECT_TRUE(bed.logged("info", "ecrRefNum: P1, transactionNum: null, ebtType: null, requestTip: false, requestSignature: false}"));
  EXPECT_TRUE(bed.logged("info", "ecrRefNum: P2, transactionNum: null, ebtType: null, requestTip: true, requestSignature: true}"));
}

TEST_F(PaymentTerminalApiTest, PaxEbtBalanceBatchAndSummary) {
  const auto api = bed.api("pax");
  // The type is matched without regard to case, "FOOD" here and "Cash" below, but as a whole word:
  // "foods" is refused.
  EXPECT_EQ(runTask(api.getEBTBalance("FOOD", "E1")), (EbtBalanceInquiry{true, "APPROVED", "4242", 100.0, 25.5}));
  for (const char* bad : {"", "gift", "foods"}) {
    EXPECT_EQ(runTask(api.getEBTBalance(bad, "E2")), (EbtBalanceInquiry{false, "Invalid EBT Type", "", 0, 0})) << bad;
    EXPECT_EQ(runTask(api.ebtPay(bad, "E2", 3)).message, "Invalid EBT Type");
  }
  EXPECT_TRUE(runTask(api.ebtPay("Cash", "E3", 3)).success);
  // Two frames are the E1 balance and the E3 sale. The six calls with a bad type in between were
  // refused before anything was sent.
  EXPECT_EQ(bed.pax.frames().size(), 2u);

  // Asks the driver directly, because doBatch reduces the outcome to a bool. A closed batch
  // succeeds with the text "OK" and no response object, so callers must not dereference response
  // on success alone.
  const PaymentResult batch = runTask(PaxApi(bed.context()).batchClose("127.0.0.1"));
  EXPECT_TRUE(batch.success);
  EXPECT_EQ(batch.message, "OK");
  EXPECT_FALSE(batch.response);
  EXPECT_TRUE(runTask(api.doBatch("127.0.0.1")));
  // The batches above sent frames too, so the count is taken afresh to show that a PAX summary
  // returns nothing and contacts nothing.
  const auto frames = bed.pax.frames().size();
  EXPECT_FALSE(runTask(api.getSummary("127.0.0.1")).has_value());
  EXPECT_EQ(bed.pax.frames().size(), frames);
}

TEST_F(PaymentTerminalApiTest, FailuresComeBackAsResultsAfterOneErrorLine) {
  struct Case {
    TerminalMode mode;
    std::string message;  // a part of the result's message
    // True where the call has to add one line to the error log.
    bool errorLine;
    bool unanswered;  // the terminal may have charged: no decline
  };
  // A decline is a real answer, so it logs no error and is not flagged unanswered. In the other
  // rows the terminal had the command but gave no usable reply, so the card may have been charged.
  // The empty message of the last row matches any text, as find("") returns 0.
  const Case cases[] = {
      {TerminalMode::Decline, "DECLINE", false, false},
      {TerminalMode::BadChecksum, TerminalDriver::kSilentText, true, true},
      {TerminalMode::Garbage, TerminalDriver::kSilentText, true, true},
      {TerminalMode::Malformed, TerminalDriver::kSilentText, true, true},
      {TerminalMode::CloseConnection, "", true, true},
  };
  int reference = 0;
  std::size_t errors = 0;
  for (const auto& c : cases) {
    bed.pax.setMode(c.mode);
    // Each case takes a new reference, F1 to F5. A mode that books the sale before failing would
    // otherwise turn the next case into a duplicate.
    const PaymentResult r = runTask(bed.api("pax").payCC("F" + std::to_string(++reference), false, 1, 0));
    EXPECT_FALSE(r.success) << standin::terminalModeName(c.mode);
    EXPECT_FALSE(r.response);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(r.unanswered, c.unanswered) << standin::terminalModeName(c.mode);
    if (c.errorLine) ++errors;
    // errors is a running total, 0 after the decline and 4 after the last row. logLines first
    // waits for that many lines to arrive, and the equality then catches a surplus line.
    EXPECT_EQ(bed.logLines("error", errors).size(), errors) << standin::terminalModeName(c.mode);
  }
  // Nothing listens: the transport's text.
  auto context = bed.context();
  // Only the port changes; the stored setting still supplies 127.0.0.1. The connection is refused,
  // so the result must carry a non-empty text and a fifth error line must arrive.
  context.ports.pax = standin::unusedLoopbackPort();
  const PaymentResult refused = runTask(PaymentTerminalApi("pax", context).payCC("F9", false, 1, 0));
  EXPECT_FALSE(refused.success);
  EXPECT_FALSE(refused.message.empty());
  EXPECT_TRUE(contains(bed.logLines("error", errors + 1), "Pax payment exception: "));
}

// Starts the call, lets its time-out elapse on virtual time once the
// terminal holds the command, and runs the call to its end.
template <class T>
T elapsedOnceReceived(QCoro::Task<T> call, testing::FakeTimerSource& deadlines, const std::function<bool()>& received) {
  // The call is already under way when it gets here. Firing the deadline before the terminal holds
  // the command would test a call that never got out, so the wait comes first.
  EXPECT_TRUE(testing::waitUntil(received, 30000));
  // One pending deadline shows that the operation set a single limit. A failed EXPECT does not
  // leave the function, which is why the next line checks for an empty list again.
  EXPECT_EQ(deadlines.pending.size(), 1u);
  if (!deadlines.pending.empty()) deadlines.fireNext();
  return runTask(std::move(call));
}

TEST_F(PaymentTerminalApiTest, ASilentTerminalEndsWithTheTimeOutErrorOfItsOperation) {
  bed.pax.setMode(TerminalMode::TimeOut);
  bed.dejavoo.setMode(TerminalMode::TimeOut);
  testing::FakeTimerSource deadlines;
  auto context = bed.context();
  // The bed's context shortens every limit to ten seconds. Putting the defaults back lets the
  // recorded delays below be compared with the real limits, and the fake timer source keeps the
  // test from waiting that long.
  context.timeouts = TerminalTimeouts{};
  context.deadlines = &deadlines;
  const PaymentTerminalApi pax("pax", context);
  // Builds the condition for a given frame count. n is copied into the inner lambda, since that
  // one outlives the call that made it. Counts add up over the test: 1 after the sale, 2 after the
  // batch.
  const auto paxHolds = [&](std::size_t n) { return [&, n] { return bed.pax.frames().size() == n; }; };
  EXPECT_THROW(elapsedOnceReceived(pax.payCC("T1", false, 1, 0), deadlines, paxHolds(1)), TerminalTimeout);
  EXPECT_THROW(elapsedOnceReceived(pax.doBatch("127.0.0.1"), deadlines, paxHolds(2)), TerminalTimeout);
  bed.storeTerminal("dejavoo");
  const PaymentTerminalApi dejavoo("dejavoo", context);
  // A Dejavoo payment begins with a look-up, so the request that goes silent here is the look-up
  // and the limit that fires is the shorter one.
  EXPECT_THROW(elapsedOnceReceived(dejavoo.payCC("T2", false, 1, 0), deadlines,
                                   [&] { return bed.dejavoo.requests().size() == 1; }),
               TerminalTimeout);
  // In call order: 120 s for the PAX sale, 600 s for the batch close and 30 s for the Dejavoo
  // look-up.
  EXPECT_EQ(deadlines.delays, (std::vector<milliseconds>{std::chrono::seconds(120), std::chrono::seconds(600),
                                                         std::chrono::seconds(30)}));
  // Nothing retried: one command each.
  QTest::qWait(50);
  EXPECT_EQ(bed.pax.frames().size(), 2u);
  // The single request is the look-up. A look-up without an answer must not be followed by a sale,
  // because an earlier charge could exist.
  EXPECT_EQ(bed.dejavoo.requests().size(), 1u);
}

TEST_F(PaymentTerminalApiTest, TheRequestsOwnTransferTimeOutEndsASilentCall) {
  // Only the outcome is asserted: a silent terminal times out however slow the machine.
  bed.pax.setMode(TerminalMode::TimeOut);
  bed.dejavoo.setMode(TerminalMode::TimeOut);
  // No fake timer source here, so the 300 ms limit runs on the real clock and has to end the
  // request by itself.
  EXPECT_THROW(runTask(bed.api("pax", milliseconds(300)).payCC("T1", false, 1, 0)), TerminalTimeout);
  bed.storeTerminal("dejavoo");
  EXPECT_THROW(runTask(bed.api("dejavoo", milliseconds(300)).payCC("T2", false, 1, 0)), TerminalTimeout);
}

// A terminal that drops the connection may have charged the card: the sale
// must not go out a second time.
TEST_F(PaymentTerminalApiTest, ATerminalThatClosesWithoutAnsweringIsChargedOnce) {
  bed.pax.setMode(TerminalMode::CloseConnection);
  bed.dejavoo.setMode(TerminalMode::CloseConnection);
  for (const std::string type : {"pax", "dejavoo"}) {
    SCOPED_TRACE(type);
    bed.storeTerminal(type);
    // The expected charge of 1 means the sale was booked although the reply never came. The result
    // must say unanswered, so a caller does not take it for a decline and charge again.
    const std::string reference = "CLOSE-" + type;
    const PaymentResult r = runTask(bed.api(type).payCC(reference, false, 5, 0));
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.unanswered);
    EXPECT_EQ(type == "pax" ? bed.pax.chargesFor(reference) : bed.dejavoo.chargesFor(reference), 1);
  }
  EXPECT_EQ(bed.pax.frames().size(), 1u);
}

// A loopback peer that answers each connection with the next canned bytes
// (none: it closes without a word) and counts the connections.
class CannedPeer {
 public:
  // Takes the replies in connection order. A list shorter than the number of connections is fine:
  // the surplus ones get an empty answer.
  explicit CannedPeer(std::vector<QByteArray> answers) : m_answers(std::move(answers)) {
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const QByteArray answer = m_next < m_answers.size() ? m_answers[m_next] : QByteArray();
        // Counts at accept, before a byte is read, so a second connection shows up even if no
        // request follows on it.
        ++m_next;
        // The socket is the context object, which ends the lambda's life with the socket. The
        // answer is copied in, since each connection has its own.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer] {
          m_received += socket->readAll();
          // A request can arrive in several pieces, so the reply waits for the blank line that
          // ends the headers. The body of a POST is not waited for.
          if (!m_received.contains("\r\n\r\n")) return;
          socket->write(answer);
          // disconnectFromHost() lets the written bytes go out before it closes. That close is
          // what ends a reply without a length, and what cuts short one that promised more.
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  // The query already holds an escaped space. The test expects %20 on the wire as it stands,
  // neither decoded nor escaped again to %2520.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/cgi.html?a=1%202"; }
  std::size_t connections() const { return m_next; }
  const QByteArray& received() const { return m_received; }

 private:
  QTcpServer m_server;
  std::vector<QByteArray> m_answers;
  std::size_t m_next = 0;
  QByteArray m_received;
};

TEST(TerminalTransportTest, ReadsEachReplyShapeOnOneConnectionAndNeverSendsTwice) {
  struct Case {
    const char* what;
    QByteArray answer;
    bool delivered;
    bool transportFailure;
    std::string text;  // "" : not checked
  };
  // A 404 is an answer from the terminal, so it is neither delivered nor a transport failure and
  // its body is the text. A 503 counts as a transport failure and its body is dropped. The chunked
  // row joins "hel" and "lo" and must skip the ";x=y" extension; the cut-short row promises 50
  // bytes and sends 3.
  const Case cases[] = {
      {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, false, "hello"},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2;x=y\r\nlo\r\n0\r\n\r\n", true,
       false, "hello"},
      {"to the close", "HTTP/1.0 200 OK\r\n\r\nhello", true, false, "hello"},
      {"refused", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", false, false, "nope"},
      {"server error", "HTTP/1.1 503 Busy\r\nContent-Length: 4\r\n\r\nbusy", false, true, "null"},
      {"closed without a word", "", false, true, ""},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhel", false, true, ""},
      {"no HTTP", "garbage\r\n\r\n", false, true, ""},
  };
  for (const auto& c : cases) {
    for (const bool post : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (post ? " POST" : " GET"));
      CannedPeer peer({c.answer});
      const TerminalDelivery d = runTask(terminalRequest(post, peer.url(), milliseconds(5000)));
      EXPECT_EQ(d.delivered, c.delivered);
      EXPECT_EQ(d.transportFailure, c.transportFailure);
      if (!c.text.empty()) EXPECT_EQ(d.text, c.text);
      // Holds for the unchecked rows too: a failure has to come with some text to show or log.
      EXPECT_FALSE(d.text.empty());
      // Two checks for two ways of sending twice: a repeat on a new connection raises the
      // connection count, and a repeat on the same one raises the count of request lines.
      EXPECT_EQ(peer.connections(), 1u);
      EXPECT_EQ(peer.received().count(post ? "POST /cgi.html?a=1%202 HTTP/1.1\r\n" : "GET /cgi.html?a=1%202 HTTP/1.1\r\n"),
                1);
    }
  }
}

TEST(TerminalPortsTest, EnvironmentOverridesEachPortAndMalformedKeepsTheDefault) {
  qputenv("KELTH_PAX_PORT", "15009");
  // Above 65535, so it cannot be a port, and the default 8443 has to stay.
  qputenv("KELTH_DEJAVOO_PORT", "99999");
  const TerminalPorts ports = TerminalPorts::fromEnvironment();
  // The environment belongs to the whole process, so the variables are removed at once. Tests that
  // run later would otherwise pick up these ports.
  qunsetenv("KELTH_PAX_PORT");
  qunsetenv("KELTH_DEJAVOO_PORT");
  EXPECT_EQ(ports.pax, 15009);
  EXPECT_EQ(ports.dejavoo, 8443);
  EXPECT_EQ(TerminalPorts::fromEnvironment().pax, 10009);
}

TEST(TerminalTimeoutsTest, EnvironmentShortensOnlyTheCardholderWaitAndMalformedKeepsIt) {
  // 2500 is taken as milliseconds. "0" and "soon" are rejected and leave the 120 s default, so a
  // bad value cannot switch the wait off.
  for (const auto& [value, expected] : std::vector<std::pair<const char*, milliseconds>>{
           {"2500", milliseconds(2500)}, {"0", std::chrono::seconds(120)}, {"soon", std::chrono::seconds(120)}}) {
    qputenv("KELTH_CARD_TERMINAL_TIMEOUT_MS", value);
    // The limits are read while the context is constructed, so it must be built before the
    // variable is removed again.
    const TerminalContext context;
    qunsetenv("KELTH_CARD_TERMINAL_TIMEOUT_MS");
    EXPECT_EQ(context.timeouts.cardholder, expected) << value;
    EXPECT_EQ(context.timeouts.lookup, std::chrono::seconds(30)) << value;
  }
  EXPECT_EQ(TerminalContext().timeouts.cardholder, std::chrono::seconds(120));
}

TEST_F(PaymentTerminalApiTest, DejavooLooksUpFirstAndNeverChargesAFoundReference) {
  bed.storeTerminal("dejavoo");
  const auto api = bed.api("dejavoo");
  const PaymentResult paid = runTask(api.payCC("DV1", false, 20, 3));
  ASSERT_TRUE(paid.success) << paid.message;
  // One pause of 400 ms, between the look-up and the sale. The bed's timers record it and let it
  // elapse at once.
  EXPECT_EQ(bed.timers.delays, std::vector<milliseconds>{milliseconds(400)});
  const PaymentResult again = runTask(api.payCC("DV1", false, 20, 3));
  ASSERT_TRUE(again.success);
  EXPECT_EQ(again.response->statusID, 0);
  EXPECT_EQ(again.response->terminalIP, "127.0.0.1");
  EXPECT_EQ(bed.dejavoo.chargesFor("DV1"), 1);
  // The look-up found the sale, so the second call returned before the pause, and no further delay
  // was recorded.
  EXPECT_EQ(bed.timers.delays.size(), 1u);

  // A tip of 0 is a valid adjustment and must still be written out as 0.00. Dejavoo finds the sale
  // by its reference, so no transaction number is needed.
  EXPECT_TRUE(runTask(api.tipAdjustCC("127.0.0.1", "DV1", std::nullopt, 0)));
  EXPECT_NE(bed.dejavoo.requests().back().find("<Tip>0.00</Tip>"), std::string::npos);
  // A void sent with amount 0 voids the found sale amount; a voided sale takes no tip.
  EXPECT_TRUE(runTask(api.voidCC("127.0.0.1", "DV1", std::nullopt)));
  // The amount comes from the looked-up sale: 20.00, without the tip of 3.
  EXPECT_NE(bed.dejavoo.requests().back().find("<Amount>20.00</Amount>"), std::string::npos)
      << bed.dejavoo.requests().back();
  EXPECT_TRUE(bed.dejavoo.transactions().front().voided);
  EXPECT_FALSE(runTask(api.tipAdjustCC("127.0.0.1", "DV1", std::nullopt, 0)));

  const std::size_t sent = bed.dejavoo.requests().size();
  EXPECT_FALSE(runTask(api.voidCC("127.0.0.1", "MISSING", std::nullopt)));
  EXPECT_EQ(bed.dejavoo.requests().size(), sent + 1);  // the look-up only
  EXPECT_TRUE(bed.logged("info", "Void requested transaction not found: Transaction not found"));

  // An empty reference could not be looked up later, so it is refused before any request leaves;
  // the count is the same as after the failed void.
  const PaymentResult empty = runTask(api.payCC("", false, 1, 0));
  EXPECT_EQ(empty.message, "Malformatted Payload");
  EXPECT_EQ(bed.dejavoo.requests().size(), sent + 1);
}

TEST_F(PaymentTerminalApiTest, DejavooBalanceReportAndSettle) {
  bed.storeTerminal("dejavoo");
  const auto api = bed.api("dejavoo");
  ASSERT_TRUE(runTask(api.payCC("S1", false, 10, 0)).success);
  EXPECT_EQ(runTask(api.getSummary("127.0.0.1")), (CreditCardSummary{10.0, 0, 0, 10.0, 1, "127.0.0.1", "8443"}));
  EXPECT_TRUE(runTask(api.doBatch("127.0.0.1")));
  bed.dejavoo.setMode(TerminalMode::Decline);
  EXPECT_FALSE(runTask(api.doBatch("127.0.0.1")));
  // Two levels of outcome: the optional tells whether an inquiry came back, isSuccess whether the
  // terminal approved it.
  const auto balance = runTask(api.getEBTBalance("cash", "B1"));
  ASSERT_TRUE(balance);
  EXPECT_FALSE(balance->isSuccess);  // declined, yet the result succeeded
}

TEST_F(PaymentTerminalApiTest, PaxCertificateIsPinnedPerAddressAndAChangeIsRefused) {
  ASSERT_TRUE(runTask(bed.api("pax").payCC("C1", false, 1, 0)).success);
  const auto pinned = TerminalPins(bed.http.storage).pinFor("127.0.0.1");
  ASSERT_TRUE(pinned);
  // 64 characters, the hexadecimal form of a 32-byte SHA-256 digest.
  EXPECT_EQ(pinned->size(), 64u);
  ASSERT_TRUE(runTask(bed.api("pax").payCC("C2", false, 1, 0)).success);
  ASSERT_TRUE(bed.logged("info", "certificate pinned for 127.0.0.1"));
  auto info = bed.logLines("info");
  int pinLines = 0;
  for (const auto& l : info) pinLines += l.find("certificate pinned for 127.0.0.1") != std::string::npos;
  // Both payments saw the same certificate. The first one pins it and logs that, the second merely
  // matches it.
  EXPECT_EQ(pinLines, 1);

  // Another terminal at the same address, with a certificate of its own.
  QTemporaryDir otherDir;
  const auto other = standin::makeTerminalCertificate(otherDir.path());
  standin::PaxTerminal impostor(other.certificate, other.key);
  auto context = bed.context();
  // Same address, different port. Pins are kept per address, so the new port does not make this a
  // first contact.
  context.ports.pax = impostor.listen();
  const PaymentResult refused = runTask(PaymentTerminalApi("pax", context).payCC("C3", false, 1, 0));
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.message, TerminalDriver::kPinChangedText);
  // The certificate is compared before the command is sent, so a refused terminal sees no payment
  // data, and the stored pin is left as it was.
  EXPECT_TRUE(impostor.frames().empty());
  EXPECT_EQ(TerminalPins(bed.http.storage).pinFor("127.0.0.1"), pinned);

  // Forgetting the pin makes the next contact a first one again. C3 can be reused because the
  // refused attempt never reached a terminal.
  clearTerminalPin(bed.http.storage, "127.0.0.1");
  EXPECT_TRUE(runTask(PaymentTerminalApi("pax", context).payCC("C3", false, 1, 0)).success);
  EXPECT_NE(TerminalPins(bed.http.storage).pinFor("127.0.0.1"), pinned);
}

TEST_F(PaymentTerminalApiTest, NoLogLineOfAFullRunHoldsCardData) {
  bed.storeTerminal("pax", true, true);
  const PaymentResult paid = runTask(bed.api("pax").payCC("L1", true, 8, 1));
  ASSERT_TRUE(paid.success);
  runTask(bed.api("pax").voidCC("127.0.0.1", "L1", paid.response->transactionNumber));
  bed.storeTerminal("dejavoo");
  runTask(bed.api("dejavoo").payCC("L2", false, 8, 1));
  // Waits for at least six lines from the info and error logs together. Without that the loop
  // could pass by searching an empty list.
  const auto lines = bed.allLogLines(6);
  for (const auto& l : lines) {
    EXPECT_EQ(l.find("KELTH TEST"), std::string::npos) << l;  // name on card
    EXPECT_EQ(l.find(*paid.response->authCode), std::string::npos) << l;
    EXPECT_EQ(l.find("SIGN"), std::string::npos) << l;
    EXPECT_EQ(l.find("1230"), std::string::npos) << l;  // expiry
  }
}

TEST(CardconnectTerminalApiTest, CaptureAndVoidOnThePrintPort) {
  testing::HttpTestBed bed;
  ApiService api(bed.env(), kPrintServerPort);
  CardconnectRequest capture;
  capture.amount = 12.5;
  capture.transactionID = "0";
  EXPECT_TRUE(runTask(api.cardconnectTerminal().capture(capture)));
  CardconnectRequest voided;
  voided.transactionID = "POS1";
  EXPECT_TRUE(runTask(api.cardconnectTerminal().del(voided)));
  const auto captured = bed.printServer.requestsTo("POST", "/api/cardconnect/capture");
  ASSERT_EQ(captured.size(), 1u);
  // Fields that were not set travel as null instead of being left out, and the server sees all
  // five keys.
  EXPECT_EQ(captured[0].json(), (Json{{"amount", 12.5}, {"dateTime", nullptr}, {"hsn", nullptr},
                                      {"merchantID", nullptr}, {"transactionID", "0"}}));
  ASSERT_EQ(bed.printServer.requestsTo("POST", "/api/cardconnect/void").size(), 1u);
  // A 204 is a success status without a body. That is not enough for a void, which must then
  // report false.
  bed.printServer.replyOnce("POST", "/api/cardconnect/void", standin::StandinReply::empty(204));
  EXPECT_FALSE(runTask(api.cardconnectTerminal().del(voided)));
}

TEST(PaymentReferenceTest, SixteenLowerHexDigitsPerTimeAndName) {
  // The reference depends on nothing but its two arguments: equal time and name give the same
  // text, and a time larger by one gives another.
  const auto a = PaymentTerminalApi::newReference(1700000000000000, "Till 1");
  EXPECT_EQ(a.size(), 16u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a, PaymentTerminalApi::newReference(1700000000000000, "Till 1"));
  EXPECT_NE(a, PaymentTerminalApi::newReference(1700000000000001, "Till 1"));
}

}  // namespace
}  // namespace kelth
