/*
 * Turns a four-digit code into a salted derivation kept in a one-line file, and later judges
 * entries against it. install() writes the file and needs no object; check() reads it anew each
 * time, so a newly installed code counts at once. An entry is refused while a wait runs, otherwise
 * derived and compared, and the outcome updates two integers in the settings store: the failure
 * count and the end of the wait. Both keys start with the gate's name, so gates sharing a store
 * keep separate counts.
 */
#include "core/settings/settings_access_code.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

#include "core/settings/sp_util.h"

namespace kelth {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A file edited by hand must not make an entry take minutes.
constexpr int kMostIterations = 5000000;

// Accepts ASCII digits only. QChar::isDigit would also take digits of other scripts, which
// toLatin1() in derive() cannot represent.
bool fourDigits(const QString& code) {
  return code.size() == SettingsAccessCode::kDigits &&
         std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QByteArray> derive(const QString& code, const QByteArray& salt, int iterations) {
  const QByteArray secret = code.toLatin1();
  QByteArray key(kKeyBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                        int(salt.size()), iterations, EVP_sha256(), kKeyBytes,
                        reinterpret_cast<unsigned char*>(key.data())) != 1)
    return std::nullopt;
  return key;
}

}  // namespace

struct SettingsAccessCode::Stored {
  int iterations = 0;
  QByteArray salt;
  QByteArray key;
};

SettingsAccessCode::SettingsAccessCode(std::string gate, std::shared_ptr<SpUtil> store, Clock clock)
    : m_gate(std::move(gate)), m_store(std::move(store)), m_clock(std::move(clock)) {}

QString SettingsAccessCode::codeFilePath(const QString& settingsFile, const std::string& gate) {
  return QFileInfo(settingsFile).absoluteDir().filePath(QString::fromStdString(gate) + QStringLiteral("-access.code"));
}

bool SettingsAccessCode::install(const QString& settingsFile, const std::string& gate, const QString& code,
                                 QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (gate.empty()) return fail(QStringLiteral("no gate named"));
  if (!fourDigits(code)) return fail(QStringLiteral("the code must be exactly four digits"));
  QByteArray salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
    return fail(QStringLiteral("no random salt"));
  const std::optional<QByteArray> key = derive(code, salt, kIterations);
  if (!key) return fail(QStringLiteral("the derivation failed"));
  const QString path = codeFilePath(settingsFile, gate);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write ") + path);
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // '$' occurs in neither Base64 nor a decimal number, so readStored() can split on it. With
  // 200000 iterations the line is 91 bytes: 13 for the scheme, 6 for the count, 24 for the salt,
  // 44 for the key, three separators and the newline, well within the 512 read back.
  const QByteArray line = QByteArray(kScheme) + '$' + QByteArray::number(kIterations) + '$' + salt.toBase64() + '$' +
                          key->toBase64() + '\n';
  // QSaveFile remembers a failed write and then refuses the commit, so the result is not tested
  // here.
  file.write(line);
  if (!file.commit()) return fail(QStringLiteral("cannot write ") + path);
  return true;
}

std::optional<SettingsAccessCode::Stored> SettingsAccessCode::readStored() const {
  if (!m_store) return std::nullopt;
  QFile file(codeFilePath(m_store->filePath(), m_gate));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QList<QByteArray> parts = file.readLine(512).trimmed().split('$');
  Stored s;
  bool number = false;
  if (parts.size() == 4 && parts[0] == kScheme) {
    s.iterations = parts[1].toInt(&number);
    s.salt = QByteArray::fromBase64(parts[2]);
    s.key = QByteArray::fromBase64(parts[3]);
  }
  // `number` stays false when the line has the wrong shape or scheme, so this one test also covers
  // a line that was never decoded.
  if (!number || s.iterations < 1 || s.iterations > kMostIterations || s.salt.isEmpty() || s.key.size() != kKeyBytes) {
    qWarning().noquote() << "kelth.settings: the access code file of" << QString::fromStdString(m_gate)
                         << "does not read; no code is installed";
    return std::nullopt;
  }
  return s;
}

bool SettingsAccessCode::installed() const { return readStored().has_value(); }

std::int64_t SettingsAccessCode::now() const {
  return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

int SettingsAccessCode::failures() const {
  return m_store ? int(std::max<std::int64_t>(0, m_store->getInt(failuresKey()))) : 0;
}

std::optional<std::int64_t> SettingsAccessCode::waitingUntil() const {
  if (!m_store) return std::nullopt;
  std::int64_t until = m_store->getInt(waitKey());
  const std::int64_t at = now();
  if (until <= at) return std::nullopt;
  // A clock set back must not stretch a wait past the longest one.
  const std::int64_t longest = std::chrono::milliseconds(kLongestWait).count();
  if (until > at + longest) {
    until = at + longest;
    // Saved so that the shortened wait runs down. Otherwise each call would measure the longest
    // wait from its own present, and the end would keep moving until the clock caught up.
    m_store->putInt(waitKey(), until);
  }
  return until;
}

SettingsAccessCode::Check SettingsAccessCode::check(const QString& entry) {
  const std::optional<Stored> stored = readStored();
  if (!stored) return Check::NotInstalled;
  if (waitingUntil()) return Check::Waiting;
  bool right = false;
  if (fourDigits(entry)) {
    // Uses the file's own iteration count, so changing kIterations leaves codes already installed
    // valid.
    const std::optional<QByteArray> key = derive(entry, stored->salt, stored->iterations);
    right = key && CRYPTO_memcmp(key->constData(), stored->key.constData(), std::size_t(kKeyBytes)) == 0;
  }
  if (right) {
    m_store->putInt(failuresKey(), 0);
    m_store->putInt(waitKey(), 0);
    return Check::Accepted;
  }
  // The count is kept when a wait ends, so the next wrong entry starts a longer wait at once
  // instead of earning new free tries.
  const int count = failures() + 1;
  m_store->putInt(failuresKey(), count);
  if (count >= kFreeTries) {
    // The third wrong entry gives 0 doublings and 30 s, the fourth 60 s, the seventh 480 s; the
    // eighth would give 960 s and is cut to 900. The limit of 16 keeps the shift in range however
    // high the count grows.
    const int doublings = std::min(count - kFreeTries, 16);
    const auto wait = std::min<std::chrono::milliseconds>(kFirstWait * (std::int64_t(1) << doublings), kLongestWait);
    m_store->putInt(waitKey(), now() + wait.count());
  }
  return Check::Wrong;
}

}  // namespace kelth
