#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

#include "payments/dejavoo/dejavoo_utils.h"
#include "payments/pax/pax_utils.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"
#include "standin/dejavoo_terminal.h"
#include "standin/pax_terminal.h"

namespace kelth::standin {
namespace {

// Closed means the connection ended without a complete HTTP head. Failed is the starting value and
// remains when the socket reports an error other than the far end closing.
enum class Outcome { Answered, Closed, TimedOut, Failed };

// Status and body are filled for Answered alone, and error keeps UnknownSocketError unless the
// exchange failed.
struct Got {
  Outcome outcome = Outcome::Failed;
  int status = 0;
  std::string body;
  QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
};

// One raw HTTP/1.1 exchange driven by the event loop (the stand-in runs on
// this thread), so every request reaches the terminal exactly once.
Got exchange(QTcpSocket& socket, const QByteArray& request, const std::function<void()>& open, int timeoutMs) {
  // The loop is also the context object of the connections and the timer below. Their lambdas
  // capture locals by reference, so they have to be cut off when this function returns, although
  // the socket lives on in the caller.
  QEventLoop loop;
  QByteArray in;
  Got got;
  bool timedOut = false;
  QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { in += socket.readAll(); });
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
    // A far end that closes is the normal end of an exchange here. The disconnected signal then
    // ends the loop, and the bytes received decide between Answered and Closed.
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    got.error = e;
    loop.quit();
  });
  auto write = [&] { socket.write(request); };
  // A TLS socket gets its request at encrypted, after the certificate has been accepted, so a
  // failed handshake leaves the terminal without a request. A plain socket is ready at connected.
  if (auto* ssl = qobject_cast<QSslSocket*>(&socket)) {
    QObject::connect(ssl, &QSslSocket::encrypted, &loop, write);
  } else {
    QObject::connect(&socket, &QTcpSocket::connected, &loop, write);
  }
  QTimer::singleShot(timeoutMs, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  // The connection is opened after the signals are wired, so none of them can be missed.
  open();
  loop.exec();
  in += socket.readAll();
  // Ends the connection without waiting, which matters after a time-out, when the terminal still
  // holds it open.
  socket.abort();
  if (got.error != QAbstractSocket::UnknownSocketError) return got;
  // A time-out outranks bytes already received: the loop otherwise ends when the terminal closes,
  // so an answer on a connection left open counts as TimedOut.
  if (timedOut) {
    got.outcome = Outcome::TimedOut;
    return got;
  }
  const qsizetype headEnd = in.indexOf("\r\n\r\n");
  if (!in.startsWith("HTTP/1.1 ") || headEnd < 0) {
    got.outcome = Outcome::Closed;
    return got;
  }
  got.outcome = Outcome::Answered;
  // The prefix "HTTP/1.1 " is nine characters long, so a head starting "HTTP/1.1 400" gives 400
  // from positions 9 to 11.
  got.status = in.mid(9, 3).toInt();
  got.body = in.mid(headEnd + 4).toStdString();
  return got;
}

// The tip is kept apart from the amount and the terminal adds the two: 12.34 with a tip of 2.00 is
// charged as 14.34.
PaymentTerminalRequest saleOf(double amount, double tip, std::string reference) {
  PaymentTerminalRequest r;
  r.amount = amount;
  r.tip = tip;
  r.referenceNumber = std::move(reference);
  return r;
}

class PaxStandin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The certificate files lie in dir, which is therefore a member and lasts as long as the
    // terminal that uses them.
    cert = makeTerminalCertificate(dir.path());
    pax = std::make_unique<PaxTerminal>(cert.certificate, cert.key);
    ASSERT_NE(pax->listen(), 0);
  }

  Got get(const std::string& base64, int timeoutMs = 5000, bool pinned = true) {
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // The test certificate is the client's whole list of authorities. An empty list makes the
    // handshake fail, because nothing then vouches for the terminal.
    config.setCaCertificates(pinned ? QList<QSslCertificate>{cert.certificate} : QList<QSslCertificate>{});
    socket.setSslConfiguration(config);
    const QByteArray request = "GET /?" + QByteArray::fromStdString(base64) +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    return exchange(socket, request, [&] { socket.connectToHostEncrypted("127.0.0.1", pax->port()); }, timeoutMs);
  }

  QTemporaryDir dir;
  TerminalCertificate cert;
  std::unique_ptr<PaxTerminal> pax;
};

TEST_F(PaxStandin, CertificateIsMadeForTheTestAndChecked) {
  EXPECT_TRUE(QFile::exists(cert.certificatePath));
  EXPECT_TRUE(QFile::exists(cert.keyPath));
  // Masks the permissions down to the group and other read bits, which must both be unset on the
  // private key.
  EXPECT_EQ(QFile(cert.keyPath).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});
  // Without the test certificate the client refuses the terminal.
  EXPECT_EQ(get(PaxUtils::getBatchCloseCommandBase64(), 5000, false).error, QAbstractSocket::SslHandshakeFailedError);
  // The handshake failed before the request was written, so the terminal must not have seen a
  // frame.
  EXPECT_TRUE(pax->frames().empty());
}

TEST_F(PaxStandin, ApprovesChargesAndVoidsByReference) {
  auto request = saleOf(12.34, 2.00, "REF1");
  request.requestSignature = true;
  const Got sale = get(PaxUtils::getCommandBase64("Sale", request));
  ASSERT_EQ(sale.outcome, Outcome::Answered) << sale.body;
  const auto paid = PaxUtils::parsePaymentResponse(sale.body, "127.0.0.1");
  EXPECT_EQ(paid->resultCode, PaxUtils::kApproved);
  EXPECT_EQ(paid->ecrRefNum, "REF1");
  EXPECT_EQ(paid->totalAmount, 14.34);
  EXPECT_EQ(paid->tipAmount, 2.0);
  EXPECT_EQ(paid->saleAmount, 12.34);
  EXPECT_EQ(paid->cardType, "Visa");
  EXPECT_EQ(paid->transactionType, "01");
  EXPECT_FALSE(paid->signature->empty());
  EXPECT_EQ(pax->chargesFor("REF1"), 1);
  // Compares the frame the terminal decoded with the one the builder makes, so the Base64 and HTTP
  // steps in between changed nothing.
  EXPECT_EQ(pax->frames().back(), PaxUtils::getCommandFrame("Sale", request));

  auto voidRequest = saleOf(0, 0, "REF1");
  // The void carries the terminal's own number from the sale's answer besides the reference.
  voidRequest.transactionNum = paid->transactionNumber;
  const Got voided = get(PaxUtils::getCommandBase64("Void", voidRequest));
  EXPECT_EQ(PaxUtils::parsePaymentResponse(voided.body, "")->resultCode, PaxUtils::kApproved);
  // A void marks the existing transaction and adds none, and chargesFor goes on counting a voided
  // charge.
  ASSERT_EQ(pax->transactions().size(), 1u);
  EXPECT_TRUE(pax->transactions()[0].voided);
  EXPECT_EQ(pax->chargesFor("REF1"), 1);
  EXPECT_EQ(pax->chargesFor("REF2"), 0);
  // A repeated void is refused, as a real terminal does.
  const Got again = get(PaxUtils::getCommandBase64("Void", voidRequest));
  EXPECT_NE(PaxUtils::parsePaymentResponse(again.body, "")->resultCode, PaxUtils::kApproved);
}

TEST_F(PaxStandin, DeclineAndDuplicateChargeNothing) {
  pax->setMode(TerminalMode::Decline);
  const auto declined = PaxUtils::parsePaymentResponse(get(PaxUtils::getCommandBase64("Sale", saleOf(5, 0, "D1"))).body, "");
  EXPECT_EQ(declined->resultCode, "000100");
  EXPECT_EQ(declined->message, "DECLINE");
  EXPECT_EQ(pax->chargesFor("D1"), 0);

  pax->setMode(TerminalMode::Approve);
  get(PaxUtils::getCommandBase64("Sale", saleOf(5, 0, "D1")));
  // The same reference is now sent a third time. The count went from 0 after the decline to 1
  // after the approval, and a duplicate answer must leave it at 1 while still naming the amount.
  pax->setMode(TerminalMode::Duplicate);
  const auto again = PaxUtils::parsePaymentResponse(get(PaxUtils::getCommandBase64("Sale", saleOf(5, 0, "D1"))).body, "");
  EXPECT_EQ(again->resultCode, PaxUtils::kDuplicate);
  EXPECT_EQ(again->totalAmount, 5.0);
  EXPECT_EQ(pax->chargesFor("D1"), 1);
}

TEST_F(PaxStandin, SpoiledAnswersOfAnApprovedCharge) {
  pax->setMode(TerminalMode::BadChecksum);
  const Got bad = get(PaxUtils::getCommandBase64("Sale", saleOf(1, 0, "S1")));
  // The HTTP exchange itself is whole, so the spoiled content shows only when the body is parsed.
  EXPECT_EQ(bad.outcome, Outcome::Answered);
  EXPECT_THROW(PaxUtils::parsePaymentResponse(bad.body, ""), PaxError);

  pax->setMode(TerminalMode::Garbage);
  EXPECT_THROW(PaxUtils::parsePaymentResponse(get(PaxUtils::getCommandBase64("Sale", saleOf(1, 0, "S2"))).body, ""),
               PaxError);

  pax->setMode(TerminalMode::CloseConnection);
  const Got closed = get(PaxUtils::getCommandBase64("Sale", saleOf(1, 0, "S3")));
  EXPECT_EQ(closed.outcome, Outcome::Closed);

  pax->setMode(TerminalMode::TimeOut);
  // The terminal never answers in this mode, so a short limit of 400 ms keeps the test quick.
  const Got silent = get(PaxUtils::getCommandBase64("Sale", saleOf(1, 0, "S4")), 400);
  EXPECT_EQ(silent.outcome, Outcome::TimedOut);

  // The caller got no usable answer in these four cases, yet the terminal charged each sale once.
  // That is the state a retry has to cope with.
  for (const char* reference : {"S1", "S2", "S3", "S4"}) EXPECT_EQ(pax->chargesFor(reference), 1) << reference;
}

TEST_F(PaxStandin, EbtBalanceBatchCloseAndBadCommands) {
  // PAX balances are set in cents, cash first and food second: 2550 is read back as 25.5 and 10000
  // as 100.0.
  pax->setEbtBalances(2550, 10000);
  auto inquiry = saleOf(0, 0, "E1");
  inquiry.ebtType = "food";
  const auto balance = PaxUtils::parseEbtBalanceResponse(get(PaxUtils::getEbtCommandBase64("Inquiry", inquiry)).body);
  EXPECT_EQ(balance->isSuccess, true);
  EXPECT_EQ(balance->ebtCashBalance, 25.5);
  EXPECT_EQ(balance->ebtFoodBalance, 100.0);
  EXPECT_EQ(pax->chargesFor("E1"), 0);

  const PaxHttpResponse batch = PaxUtils::parseBatchCloseResponse(get(PaxUtils::getBatchCloseCommandBase64()).body);
  EXPECT_EQ(batch.responseCode, PaxUtils::kApproved);
  EXPECT_EQ(batch.command, "B01");

  EXPECT_EQ(get("not-base64!").status, 400);
  EXPECT_EQ(get(QByteArray("\x02T00\x03").toBase64().toStdString()).status, 400);  // wrong check character
}

class DejavooStandin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(terminal.listen(), 0); }

  // Takes the builders' optional result as it is. An empty one is reported as a test failure, and
  // an empty command is then sent in its place.
  Got post(const std::optional<std::string>& xml, int timeoutMs = 5000) {
    EXPECT_TRUE(xml);
    QTcpSocket socket;
    // The XML travels in the query string, where its brackets and spaces must be percent-encoded,
    // so the body has length 0.
    const QByteArray request = "POST /cgi.html?TerminalTransaction=" +
                               QUrl::toPercentEncoding(QString::fromStdString(xml.value_or(""))) +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    return exchange(socket, request, [&] { socket.connectToHost(QHostAddress::LocalHost, terminal.port()); },
                    timeoutMs);
  }

  DejavooTerminal terminal;
};

TEST_F(DejavooStandin, StatusFindsOnlyWhatWasCharged) {
  const Got before = post(DejavooUtils::getStatusString("R1"));
  ASSERT_EQ(before.outcome, Outcome::Answered);
  // A reference that is not found parses to an empty optional without throwing, and the reason has
  // to be read from the XML.
  EXPECT_FALSE(DejavooUtils::parsePaymentResponse(before.body, ""));
  EXPECT_EQ(DejavooUtils::getValueFromXml(before.body, "Message"), "Transaction not found");

  const Got sale = post(DejavooUtils::getSaleString(saleOf(10, 2, "R1")));
  const auto paid = DejavooUtils::parsePaymentResponse(sale.body, "127.0.0.1");
  ASSERT_TRUE(paid) << sale.body;
  EXPECT_EQ(paid->totalAmount, 12.0);
  EXPECT_EQ(paid->saleAmount, 10.0);
  EXPECT_EQ(paid->nameOnCard, "KELTH TEST");
  EXPECT_EQ(paid->statusID, 5);
  EXPECT_EQ(terminal.chargesFor("R1"), 1);
  EXPECT_EQ(terminal.requests().back(), *DejavooUtils::getSaleString(saleOf(10, 2, "R1")));

  const auto found = DejavooUtils::parsePaymentResponse(post(DejavooUtils::getStatusString("R1")).body, "");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ecrRefNum, "R1");
  EXPECT_EQ(found->saleAmount, 10.0);

  // Raises the tip from 2 to 3, which is why the void and the report below show 13.0 and not the
  // 12.0 of the sale.
  EXPECT_TRUE(DejavooUtils::parsePaymentResponse(post(DejavooUtils::getTipAdjustString(saleOf(10, 3, "R1"))).body, ""));
  const auto voided = DejavooUtils::parsePaymentResponse(post(DejavooUtils::getVoidString(saleOf(10, 0, "R1"))).body, "");
  ASSERT_TRUE(voided);
  EXPECT_EQ(voided->statusID, 3);
  EXPECT_EQ(voided->totalAmount, 13.0);
  EXPECT_EQ(terminal.chargesFor("R1"), 1);
  // A repeated void is refused, as a real terminal does.
  const auto again = DejavooUtils::parsePaymentResponse(post(DejavooUtils::getVoidString(saleOf(10, 0, "R1"))).body, "");
  // Either form of refusal passes: an answer that parses to nothing, or one whose status is not
  // the 3 of a void.
  EXPECT_TRUE(!again || again->statusID != 3);

  const auto report = DejavooUtils::parseReportResponse(post(DejavooUtils::getReportString()).body, "");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->count, 1);
  EXPECT_EQ(report->voidAmount, 13.0);
}

TEST_F(DejavooStandin, ModesDeclineDuplicateAndSpoil) {
  // In this mode a look-up finds even a reference that was never sold, and it must do so without
  // adding a charge.
  terminal.setMode(TerminalMode::Duplicate);
  const auto found = DejavooUtils::parsePaymentResponse(post(DejavooUtils::getStatusString("NEW")).body, "");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ecrRefNum, "NEW");
  EXPECT_EQ(terminal.chargesFor("NEW"), 0);

  terminal.setMode(TerminalMode::Decline);
  const Got declined = post(DejavooUtils::getSaleString(saleOf(1, 0, "D1")));
  EXPECT_FALSE(DejavooUtils::parsePaymentResponse(declined.body, ""));
  EXPECT_EQ(DejavooUtils::getValueFromXml(declined.body, "Message"), "Declined");
  EXPECT_EQ(terminal.chargesFor("D1"), 0);

  for (TerminalMode mode : {TerminalMode::Garbage, TerminalMode::BadChecksum, TerminalMode::Malformed}) {
    terminal.setMode(mode);
    const Got spoiled = post(DejavooUtils::getSaleString(saleOf(1, 0, "G1")));
    EXPECT_EQ(spoiled.outcome, Outcome::Answered);
    EXPECT_THROW(DejavooUtils::parsePaymentResponse(spoiled.body, ""), DejavooError);
    // A look-up is no approval: it is answered as it is.
    EXPECT_TRUE(DejavooUtils::parsePaymentResponse(post(*DejavooUtils::getStatusString("G1")).body, ""));
  }
  terminal.setMode(TerminalMode::CloseConnection);
  EXPECT_EQ(post(DejavooUtils::getSaleString(saleOf(1, 0, "G1"))).outcome, Outcome::Closed);
  terminal.setMode(TerminalMode::TimeOut);
  EXPECT_EQ(post(DejavooUtils::getSaleString(saleOf(1, 0, "G1")), 400).outcome, Outcome::TimedOut);
  // Sales under one reference are charged anew on each request: three spoiled answers, one closed
  // connection and one time-out make 5.
  EXPECT_EQ(terminal.chargesFor("G1"), 5);
}

TEST_F(DejavooStandin, EbtSaleAndBalance) {
  PaymentTerminalRequest r = saleOf(5, 0, "E1");
  r.ebtType = "food";
  const auto paid = DejavooUtils::parsePaymentResponse(post(DejavooUtils::getEbtSaleString(r)).body, "");
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->transactionType, "ebt");
  EXPECT_EQ(paid->cardType, "EBT_Food");
  EXPECT_EQ(terminal.chargesFor("E1"), 1);
  // Dejavoo takes its balances as decimal texts and not in cents, again with cash before food.
  terminal.setEbtBalances("1.50", "20.00");
  const auto balance = DejavooUtils::parseEbtBalanceResponse(post(DejavooUtils::getEbtBalanceString(r)).body);
  EXPECT_EQ(balance->isSuccess, true);
  EXPECT_EQ(balance->message, "Balance Inquiry Approved");
  EXPECT_EQ(balance->ebtCashBalance, 1.5);
  EXPECT_EQ(balance->ebtFoodBalance, 20.0);
}

}  // namespace
}  // namespace kelth::standin
