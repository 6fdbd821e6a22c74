#pragma once

// Stand-in of a PAX card terminal: HTTPS on loopback, the command Base64 in
// the query of a GET, answered with a PAX frame as the mode says. It keeps
// every transaction it made, so a test can count the charges of a reference.
//
//   auto cert = makeTerminalCertificate(tempDir.path());
//   PaxTerminal pax(cert.certificate, cert.key);
//   const quint16 port = pax.listen();

#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standin/card_terminal_http.h"

namespace kelth::standin {

// A self-signed certificate for 127.0.0.1 made now, with its key, both also
// written as PEM files into the folder given. Throws std::runtime_error.
struct TerminalCertificate {
  QSslCertificate certificate;
  QSslKey key;
  QString certificatePath;
  QString keyPath;
};
TerminalCertificate makeTerminalCertificate(const QString& directory);

class PaxTerminal : public QObject {
  Q_OBJECT

 public:
  PaxTerminal(const QSslCertificate& certificate, const QSslKey& key, QObject* parent = nullptr);

  // Listens and answers the bound port; 0 when listening failed.
  quint16 listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
  quint16 port() const { return m_port; }

  void setMode(TerminalMode mode) { m_mode = mode; }
  TerminalMode mode() const { return m_mode; }
  // A transaction (sale, return, void, adjust) under this reference answers
  // by `mode` instead; the batch and the other references keep the mode.
  void setModeFor(const std::string& reference, TerminalMode mode) { m_modes[reference] = mode; }
  void clearModesFor() { m_modes.clear(); }
  TerminalMode modeFor(const std::string& reference) const;
  // Cents the EBT balance inquiry reports.
  void setEbtBalances(std::int64_t cashCents, std::int64_t foodCents);

  struct Transaction {
    std::string command;          // "T00", "T04"
    std::string transactionType;  // "01" sale, "02" return, "06" adjust, "16" void, "23" inquiry
    std::string reference;
    std::string transactionNumber;  // the terminal's own
    std::int64_t amountCents = 0;
    std::int64_t tipCents = 0;
    bool voided = false;
  };
  // Sales (credit and EBT) approved for the reference, voided ones included.
  int chargesFor(const std::string& reference) const;
  const std::vector<Transaction>& transactions() const { return m_transactions; }
  // Every command frame received, decoded from its Base64.
  const std::vector<std::string>& frames() const { return m_frames; }

 private:
  TerminalAnswer answer(const RecordedRequest& request);
  TerminalAnswer spoiled(const std::string& frame, TerminalMode mode) const;

  QSslServer m_server;
  quint16 m_port = 0;
  TerminalMode m_mode = TerminalMode::Approve;
  std::map<std::string, TerminalMode> m_modes;
  std::int64_t m_cashCents = 2550;
  std::int64_t m_foodCents = 10000;
  std::vector<Transaction> m_transactions;
  std::vector<std::string> m_frames;
  int m_nextNumber = 1;
};

}  // namespace kelth::standin
