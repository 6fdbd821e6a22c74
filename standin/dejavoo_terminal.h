#pragma once

// Stand-in of a Dejavoo card terminal: plain HTTP on loopback, the XML request
// in the query parameter "TerminalTransaction" of a POST to /cgi.html,
// answered with the terminal's XML as the mode says. It keeps every
// transaction it made, so a test can count the charges of a reference and a
// Status request finds them.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standin/card_terminal_http.h"

namespace kelth::standin {

class DejavooTerminal : public QObject {
  Q_OBJECT

 public:
  explicit DejavooTerminal(QObject* parent = nullptr);

  quint16 listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
  quint16 port() const { return m_port; }

  // In Duplicate mode a Status request finds every reference; Dejavoo
  // frames carry no check character, so BadChecksum answers as Garbage.
  // The modes that spoil an approval leave Status look-ups as they are, but
  // a silent terminal (TimeOut) answers none.
  void setMode(TerminalMode mode) { m_mode = mode; }
  TerminalMode mode() const { return m_mode; }
  // A request under this reference (RefId) answers by `mode` instead; the
  // settle, the report and the other references keep the mode.
  void setModeFor(const std::string& reference, TerminalMode mode) { m_modes[reference] = mode; }
  void clearModesFor() { m_modes.clear(); }
  TerminalMode modeFor(const std::string& reference) const;
  void setEbtBalances(std::string cash, std::string food);

  struct Transaction {
    std::string paymentType;  // "Credit", "EBT_Food", "EBT_Cash"
    std::string transType;    // "Sale", "Return"
    std::string reference;
    std::string transactionNumber;
    std::string amount;  // two decimals, the tip included
    std::string tip;
    bool voided = false;
  };
  // Sales (credit and EBT) made for the reference, voided ones included.
  int chargesFor(const std::string& reference) const;
  const std::vector<Transaction>& transactions() const { return m_transactions; }
  // Every request XML received.
  const std::vector<std::string>& requests() const { return m_requests; }

 private:
  TerminalAnswer answer(const RecordedRequest& request);
  TerminalAnswer spoiled(std::string xml, TerminalMode mode) const;
  std::string approval(const Transaction& t, const std::string& transType) const;

  QTcpServer m_server;
  quint16 m_port = 0;
  TerminalMode m_mode = TerminalMode::Approve;
  std::map<std::string, TerminalMode> m_modes;
  std::string m_cash = "25.50";
  std::string m_food = "100.00";
  std::vector<Transaction> m_transactions;
  std::vector<std::string> m_requests;
  int m_nextNumber = 1;
};

}  // namespace kelth::standin
