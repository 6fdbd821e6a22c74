/*
 * Answers payment requests from an in-memory list of transactions, so a sale made by one request
 * can be looked up, voided or given a tip by a later one. Each request goes through answer, which
 * picks the mode for its reference, looks for an earlier sale and branches on the transaction
 * type. Changes to the list are made first, approval then builds the XML from the record, and
 * spoiled damages or withholds it as the mode asks. A spoiled reply therefore does not undo the
 * charge behind it.
 */
#include "standin/dejavoo_terminal.h"

#include <QTcpSocket>

#include "payments/dejavoo/dejavoo_utils.h"
#include "payments/terminal_text.h"

namespace kelth::standin {

namespace {

std::string tag(const std::string& name, const std::string& text) { return "<" + name + ">" + text + "</" + name + ">"; }

std::string refusal(const std::string& reference, const std::string& code, const std::string& message) {
  return "<response>" + tag("RefId", reference) + tag("ResultCode", code) + tag("RespMSG", message) +
         tag("Message", message) + "</response>";
}

}  // namespace

DejavooTerminal::DejavooTerminal(QObject* parent) : QObject(parent) {
  // One signal may stand for several waiting connections, so the loop takes sockets until the
  // queue gives null.
  connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection())
      serveTerminalHttp(socket, [this](const RecordedRequest& r) { return answer(r); });
  });
}

quint16 DejavooTerminal::listen(quint16 port, const QHostAddress& address) {
  // An address outside loopback is turned down before the socket is opened. With port 0 the system
  // chooses, which is why the port is read back from the server afterwards.
  if (!address.isLoopback() || !m_server.listen(address, port)) return 0;
  m_port = m_server.serverPort();
  return m_port;
}

void DejavooTerminal::setEbtBalances(std::string cash, std::string food) {
  m_cash = std::move(cash);
  m_food = std::move(food);
}

// A sale repeated in Duplicate mode adds no record and so does not raise this count; returns are
// left out.
int DejavooTerminal::chargesFor(const std::string& reference) const {
  int n = 0;
  for (const auto& t : m_transactions) n += t.reference == reference && t.transType == "Sale" ? 1 : 0;
  return n;
}

TerminalMode DejavooTerminal::modeFor(const std::string& reference) const {
  const auto it = m_modes.find(reference);
  return it == m_modes.end() ? m_mode : it->second;
}

TerminalAnswer DejavooTerminal::spoiled(std::string xml, TerminalMode mode) const {
  switch (mode) {
    case TerminalMode::TimeOut: return TerminalAnswer::hold();
    case TerminalMode::CloseConnection: return TerminalAnswer::close();
    case TerminalMode::Garbage:
    // The space after \x01 ends the hex escape; without it the digits of 502 would be read as part
    // of the same character.
    case TerminalMode::BadChecksum: return TerminalAnswer::reply("<html><body>\x01 502 Bad Gateway");
    case TerminalMode::Malformed: {
      const std::string code = "<ResultCode>0</ResultCode>";
      // Only an approval holds this exact element, so refusals pass unchanged. The npos check
      // matters because erase throws on a position past the end.
      if (const auto at = xml.find(code); at != std::string::npos) xml.erase(at, code.size());
      return TerminalAnswer::reply(std::move(xml));
    }
    default: return TerminalAnswer::reply(std::move(xml));
  }
}

// Builds the reply from the stored record, with transType passed apart so that a void, tip change
// or duplicate can be reported on a record that stays a "Sale".
std::string DejavooTerminal::approval(const Transaction& t, const std::string& transType) const {
  const bool ebt = t.paymentType.rfind("EBT", 0) == 0;
  std::string ext = "Amount=" + t.amount + ",InvNum=" + t.transactionNumber + ",CardType=" + (ebt ? "ebt" : "VISA") +
                    ",BatchNum=1,Tip=" + t.tip + ",CashBack=0.00,Fee=0.00,AcntLast4=4242,Name=KELTH%20TEST," +
                    "TotalAmt=" + t.amount + ",TaxAmount=0.00,EntryType=Chip";
  if (ebt) ext += ",EBTFSAvailBalance=" + m_food + ",EBTCashAvailBalance=" + m_cash;
  return "<response>" + tag("RefId", t.reference) + tag("RegisterId", "1") + tag("TransNum", t.transactionNumber) +
         tag("ResultCode", "0") + tag("RespMSG", "APPROVAL%20" + t.transactionNumber) + tag("Message", "Approved") +
         tag("AuthCode", std::to_string(100000 + wholeOrZero(t.transactionNumber) % 900000)) +
         tag("PaymentType", t.paymentType) + tag("TransType", transType) + tag("ExtData", ext) + "</response>";
}

TerminalAnswer DejavooTerminal::answer(const RecordedRequest& request) {
  if (request.path != "/cgi.html") return TerminalAnswer::reply("not found", 404);
  const std::string xml = request.queryValue("TerminalTransaction").value_or("");
  m_requests.push_back(xml);
  const auto value = [&](const char* name) { return DejavooUtils::getValueFromXml(xml, name); };
  const std::string transType = value("TransType");
  const std::string reference = value("RefId");
  const std::string paymentType = value("PaymentType");
  // Settle and report carry no reference: the terminal's own mode.
  const TerminalMode mode = transType == "Settle" || transType == "Report" ? m_mode : modeFor(reference);

  // The last matching sale wins, and returns never match. The pointer leads into m_transactions,
  // so it must not be used after a push_back, which may move the elements.
  Transaction* found = nullptr;
  for (auto& t : m_transactions)
    if (t.reference == reference && t.transType == "Sale") found = &t;

  if (transType == "Status") {
    // A look-up is no transaction: only a silent terminal leaves it unanswered.
    const auto lookedUp = [&](std::string xml) {
      return mode == TerminalMode::TimeOut ? TerminalAnswer::hold() : TerminalAnswer::reply(std::move(xml));
    };
    if (found) return lookedUp(approval(*found, "Sale"));
    if (mode == TerminalMode::Duplicate) {
      // This made-up sale is not stored: the look-up succeeds while chargesFor still counts
      // nothing for the reference.
      Transaction t{"Credit", "Sale", reference, "0", "0.00", "0.00", false};
      return lookedUp(approval(t, "Sale"));
    }
    return lookedUp(refusal(reference, "2", "Transaction not found"));
  }
  if (transType == "Settle") {
    if (mode == TerminalMode::Decline) return TerminalAnswer::reply(refusal("", "1", "Settle failed"));
    return spoiled("<response><ResultCode>0</ResultCode><RespMSG>Settled</RespMSG><Message>Batch settled</Message></response>", mode);
  }
  // Voided sales and returns count in TrnsCnt, but voided amounts stay out of the total. A sale of
  // 10.00, a voided one of 5.00 and a return of 3.00 give a count of 3, SaleAmt 10.00 and TotalAmt
  // 7.00.
  if (transType == "Report") {
    double sale = 0, voided = 0, returned = 0;
    int count = 0;
    for (const auto& t : m_transactions) {
      const double amount = decimalOrZero(t.amount);
      ++count;
      if (t.transType == "Return") returned += amount;
      else if (t.voided) voided += amount;
      else sale += amount;
    }
    const std::string report = "TrnsCnt=" + std::to_string(count) + ",TotalAmt=" + DejavooUtils::twoDecimals(sale - returned) +
                               ",SaleAmt=" + DejavooUtils::twoDecimals(sale) + ",VoidAmt=" + DejavooUtils::twoDecimals(voided) +
                               ",ReturnAmt=" + DejavooUtils::twoDecimals(returned);
    return spoiled("<response><ResultCode>0</ResultCode><Message>Report</Message>" + tag("TransReport", report) +
                   "</response>", mode);
  }
  // Stands before every branch that changes a transaction, so a declined request leaves no record
  // and alters none. Status, settle and report have been answered above.
  if (mode == TerminalMode::Decline) return TerminalAnswer::reply(refusal(reference, "1", "Declined"));
  if (transType == "Balance") {
    return spoiled("<response>" + tag("RefId", reference) + tag("ResultCode", "0") +
                   tag("RespMSG", "Balance%20Inquiry%20Approved") + tag("Message", "Approved") +
                   tag("PaymentType", paymentType) +
                   tag("ExtData", "AcntLast4=4242,EBTFSAvailBalance=" + m_food + ",EBTCashAvailBalance=" + m_cash) +
                   "</response>", mode);
  }
  if (transType == "Void" || transType == "TipAdjust") {
    if (!found) return spoiled(refusal(reference, "2", "Transaction not found"), mode);
    // A voided sale takes neither a second void nor a tip.
    if (found->voided) return spoiled(refusal(reference, "2", "Transaction already voided"), mode);
    if (transType == "Void") {
      found->voided = true;
    } else {
      // The old tip must come off before it is overwritten, since the amount includes it: 12.00
      // with a tip of 2.00 and a new tip of 3.00 becomes 13.00.
      const double base = decimalOrZero(found->amount) - decimalOrZero(found->tip);
      found->tip = value("Tip");
      found->amount = DejavooUtils::twoDecimals(base + decimalOrZero(found->tip));
    }
    return spoiled(approval(*found, transType), mode);
  }
  if (transType == "Sale" || transType == "Return") {
    // The first sale under a reference is still charged in this mode; only a repeat gets the
    // earlier record back, even if that one was voided.
    if (mode == TerminalMode::Duplicate && found && transType == "Sale") return spoiled(approval(*found, "Duplicate"), mode);
    Transaction t;
    t.paymentType = paymentType;
    t.transType = transType;
    t.reference = reference;
    t.transactionNumber = std::to_string(m_nextNumber++);
    t.amount = DejavooUtils::twoDecimals(decimalOrZero(value("Amount")));
    t.tip = DejavooUtils::twoDecimals(decimalOrZero(value("Tip")));
    // Stored before the reply is spoiled, so after a timeout or a closed connection the sale can
    // still be found by its reference.
    m_transactions.push_back(t);
    return spoiled(approval(t, transType), mode);
  }
  return TerminalAnswer::reply(refusal(reference, "1", "Unsupported transaction"));
}

}  // namespace kelth::standin
