/*
 * Serves a PAX card terminal over TLS and makes the self-signed certificate such a server needs.
 * Each accepted socket goes to serveTerminalHttp, which calls answer() with the parsed request.
 * answer() decodes the command frame, reads or changes m_transactions and builds the reply frame,
 * and spoiled() then delivers, damages or withholds that frame as the mode asks. Duplicate sales,
 * voids and tip adjustments are judged against the sales earlier requests stored, so the order of
 * commands decides the answers.
 */
#include "standin/pax_terminal.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "payments/pax/pax_utils.h"
#include "payments/terminal_text.h"

namespace kelth::standin {

namespace {

// The free function is a template argument, so the deleter has no state and the pointers below are
// built from the raw pointer alone.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("test certificate: ") + what); }

// The certificate is passed as both issuer and subject because it signs itself.
void addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) fail("extension");
  // X509_add_ext stores a copy, so ext is still owned here and has to be freed before fail() can
  // throw.
  const int ok = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  if (!ok) fail("extension");
}

// Runs an OpenSSL PEM writer against a memory BIO. The data pointer belongs to the BIO, which is
// freed on return, so the bytes are copied into the QByteArray first.
QByteArray pemOf(const std::function<int(BIO*)>& write) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || write(bio.get()) != 1) fail("PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return QByteArray(data, qsizetype(size));
}

void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) fail("file");
  file.setPermissions(permissions);
}

// A position the command did not send reads as empty, so answer() can ask for fields of a short
// frame without checking its length.
std::string field(const PaxFields& fields, size_t i, size_t j = 0) {
  if (i >= fields.size() || j >= fields[i].size()) return {};
  return fields[i][j];
}

// Joins the units of one field. Empty parts keep their separator, so {"a", "", "b"} becomes a, two
// separators, b, and later units stay in their positions.
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const auto& p : parts) {
    if (!first) out += char(PaxUtils::us.value);
    out += p;
    first = false;
  }
  return out;
}

// The EBT kind the command asked for: "F" food, "C" cash.
std::string ebtKind(const PaxFields& fields) { return field(fields, 4, 3); }

}  // namespace

TerminalCertificate makeTerminalCertificate(const QString& directory) {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) fail("key");
  CertPtr cert(X509_new());
  if (!cert) fail("certificate");
  std::uint32_t serial = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
  // The version is counted from zero: 2 means X.509 v3, the version that allows the extensions
  // added below.
  X509_set_version(cert.get(), 2);
  // The mask clears the top bit, so the serial stays non-negative even where long has 32 bits.
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(serial & 0x7fffffff));
  // Valid from one minute ago, which tolerates a slightly slower clock on the client, until two
  // days from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Kelth stand-in"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  addExtension(cert.get(), NID_ext_key_usage, "serverAuth");
  // TLS clients match the host they dialled against this list, and an IP address needs an IP entry
  // of its own.
  addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  // The signature covers everything set above, so any new field or extension has to be added
  // before this step.
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) fail("signature");

  const QByteArray certPem = pemOf([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); });
  const QByteArray keyPem = pemOf([&](BIO* b) {
    return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  TerminalCertificate out;
  out.certificatePath = QDir(directory).filePath("pax-terminal.crt");
  out.keyPath = QDir(directory).filePath("pax-terminal.key");
  writeFile(out.certificatePath, certPem, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  writeFile(out.keyPath, keyPem, QFile::ReadOwner | QFile::WriteOwner);
  // Parsed from the same PEM bytes that were written, so the returned objects and the files hold
  // the same pair.
  out.certificate = QSslCertificate(certPem, QSsl::Pem);
  out.key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
  if (out.certificate.isNull() || out.key.isNull()) fail("Qt could not read it back");
  return out;
}

PaxTerminal::PaxTerminal(const QSslCertificate& certificate, const QSslKey& key, QObject* parent)
    : QObject(parent) {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificate(certificate);
  config.setPrivateKey(key);
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  m_server.setSslConfiguration(config);
  // One signal may stand for several waiting connections, so the loop takes them until none is
  // left.
  connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* socket = m_server.nextPendingConnection())
      serveTerminalHttp(socket, [this](const RecordedRequest& r) { return answer(r); });
  });
}

// An address outside loopback is refused before binding. Port 0 lets the system choose, which is
// why the port is read back from the server.
quint16 PaxTerminal::listen(quint16 port, const QHostAddress& address) {
  if (!address.isLoopback() || !m_server.listen(address, port)) return 0;
  m_port = m_server.serverPort();
  return m_port;
}

void PaxTerminal::setEbtBalances(std::int64_t cashCents, std::int64_t foodCents) {
  m_cashCents = cashCents;
  m_foodCents = foodCents;
}

// Sales answered as duplicates are not stored, so a sale approved once and sent again still counts
// as 1.
int PaxTerminal::chargesFor(const std::string& reference) const {
  int n = 0;
  for (const auto& t : m_transactions) n += t.reference == reference && t.transactionType == "01" ? 1 : 0;
  return n;
}

TerminalMode PaxTerminal::modeFor(const std::string& reference) const {
  const auto it = m_modes.find(reference);
  return it == m_modes.end() ? m_mode : it->second;
}

// Applies the modes that affect delivery. The others reach the default case because answer() has
// already worked them into the frame or returned early.
TerminalAnswer PaxTerminal::spoiled(const std::string& frame, TerminalMode mode) const {
  switch (mode) {
    case TerminalMode::TimeOut: return TerminalAnswer::hold();
    case TerminalMode::CloseConnection: return TerminalAnswer::close();
    case TerminalMode::Garbage: return TerminalAnswer::reply("<html>\x01\x7f not a terminal frame");
    case TerminalMode::BadChecksum: {
      // XOR with a non-zero value always changes the byte, for example 0x41 becomes 0x1b. The
      // frame must not be empty, since back() needs a last byte.
      std::string bad = frame;
      bad.back() = char(bad.back() ^ 0x5a);
      return TerminalAnswer::reply(bad);
    }
    default: return TerminalAnswer::reply(frame);
  }
}

TerminalAnswer PaxTerminal::answer(const RecordedRequest& request) {
  if (request.method != "GET") return TerminalAnswer::reply("GET only", 405);
  std::string frame;
  PaxFields fields;
  try {
    // Percent escapes are undone before the Base64. fromPercentEncoding leaves a bare "+" as it
    // is, and Base64 needs that character.
    frame = PaxUtils::decodeCommandBase64(QByteArray::fromPercentEncoding(QByteArray::fromStdString(request.query)).toStdString());
    fields = PaxUtils::readFrame(frame);
  } catch (const PaxError& e) {
    return TerminalAnswer::reply(std::string("bad command: ") + e.what(), 400);
  }
  // Kept only once the frame has been read, so requests refused with 400 or 405 do not appear in
  // frames().
  m_frames.push_back(frame);
  const std::string command = field(fields, 0);
  const std::string type = field(fields, 2);
  const std::string version = PaxUtils::kVersion;

  // A batch close carries no reference, so it follows m_mode and ignores the modes set per
  // reference.
  if (command == "B00") {
    if (m_mode == TerminalMode::Decline)
      return TerminalAnswer::reply(PaxUtils::buildFrame({"0", "B01", version, "000100", "BATCH FAILED"}));
    return spoiled(PaxUtils::buildFrame({"0", "B01", version, PaxUtils::kApproved, "OK"}), m_mode);
  }
  if (command != "T00" && command != "T04")
    return TerminalAnswer::reply(PaxUtils::buildFrame({"0", command, version, "100001", "UNKNOWN COMMAND"}));

  const bool ebt = command == "T04";
  const std::string replyCommand = ebt ? "T05" : "T01";
  Transaction t;
  t.command = command;
  t.transactionType = type;
  t.reference = field(fields, 5, 0);
  t.transactionNumber = field(fields, 5, 3);
  t.amountCents = wholeOrZero(field(fields, 3, 0));
  t.tipCents = wholeOrZero(field(fields, 3, 1));
  const std::string extra = field(fields, 10) + field(fields, 7);  // T00 field 11, T04 field 8
  const bool wantsSignature = extra.find("SIGN=1") != std::string::npos;
  const TerminalMode mode = modeFor(t.reference);

  auto header = [&](const std::string& code, const std::string& message) {
    return std::vector<std::string>{"0", replyCommand, version, code, message};
  };
  // Returns before anything is stored, so a declined reference has no charge and can still be sold
  // once the mode changes.
  if (mode == TerminalMode::Decline)
    return TerminalAnswer::reply(PaxUtils::buildFrame(header("000100", "DECLINE")));

  // Points into m_transactions, so it must not be used after the push_back below; the duplicate
  // branch copies from it and stores nothing.
  const Transaction* earlier = nullptr;
  for (const auto& old : m_transactions)
    if (old.reference == t.reference && old.transactionType == "01") earlier = &old;

  std::string code = PaxUtils::kApproved;
  std::string message = "APPROVED";
  if (type == "23") {
    // A balance inquiry moves no money.
  } else if ((mode == TerminalMode::Duplicate || earlier) && type == "01") {
    // A terminal answers a sale of a reference it approved before as a duplicate.
    code = PaxUtils::kDuplicate;
    // The reply then carries the first sale's amounts and number. In Duplicate mode without an
    // earlier sale it echoes what the command sent.
    message = "DUP TRANSACTION";
    if (earlier) t = *earlier;
  } else if (type == "16" || type == "06") {
    // Only sales can be voided or adjusted, found by terminal number or by reference; the latest
    // match wins.
    Transaction* original = nullptr;
    for (auto& old : m_transactions)
      if (old.transactionType == "01" && (old.transactionNumber == t.transactionNumber || old.reference == t.reference))
        original = &old;
    if (!original) return TerminalAnswer::reply(PaxUtils::buildFrame(header("100021", "ORIG TRANS NOT FOUND")));
    // A voided sale takes neither a second void nor a tip.
    if (original->voided) return TerminalAnswer::reply(PaxUtils::buildFrame(header("100021", "TRANS ALREADY VOIDED")));
    // The stored sale is changed in place and no new transaction is added. An adjust sends the new
    // tip as its amount: 200 on a sale of 1000 sets the tip to 200, and the reply approves 1200.
    if (type == "16") original->voided = true;
    else original->tipCents = t.amountCents;
    t.amountCents = original->amountCents;
    t.tipCents = original->tipCents;
    t.transactionNumber = original->transactionNumber;
  } else {
    // Every remaining type is stored as a new transaction, numbered from 1.
    t.transactionNumber = std::to_string(m_nextNumber++);
    m_transactions.push_back(t);
  }

  // Number 1 gives 100001; the modulus keeps the code at six digits as the numbers grow.
  const std::string auth = std::to_string(100000 + (wholeOrZero(t.transactionNumber) % 900000));
  const std::string approved = std::to_string(t.amountCents + t.tipCents);
  const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMddHHmmss").toStdString();
  std::vector<std::string> out = header(code, message);
  out.push_back(joined({"00", "APPROVAL", auth, "HR" + t.transactionNumber, "", ""}));
  out.push_back(type);
  // The balances take the last two of eight units, which other replies leave empty.
  out.push_back(type == "23" ? joined({"", "", "", "", "", "", std::to_string(m_cashCents), std::to_string(m_foodCents)})
                             : joined({approved, "0", std::to_string(t.tipCents), "0", "0", "0", "", ""}));
  out.push_back(joined({"4242", "1", "1230", ebt ? ebtKind(fields) : "", "", "", ebt ? "08" : "01", "KELTH TEST", "",
                        "", "1"}));
  out.push_back(joined({t.transactionNumber, t.reference, stamp}));
  // These empty fields put the info field at index 13 of the reply.
  out.insert(out.end(), {"", "", ""});
  // Malformed leaves the frame itself intact and breaks only one signature coordinate, a word
  // where a number belongs, whether or not a signature was asked for.
  std::string info = ebt ? "EDCTYPE=04" : "EDCTYPE=01";
  if (mode == TerminalMode::Malformed && type == "01")
    info += std::string(1, char(PaxUtils::us.value)) + "SIGNDATA=20,30^sixty,80^120,40^~";
  else if (wantsSignature && type == "01")
    info += std::string(1, char(PaxUtils::us.value)) + "SIGNDATA=20,30^60,80^120,40^180,90^0,65535^~";
  out.push_back(info);
  // The transaction is stored by now, so a held or closed reply leaves a charge the client never
  // heard of, and a retry under that reference is answered as a duplicate.
  return spoiled(PaxUtils::buildFrame(out), mode);
}

}  // namespace kelth::standin
