/*
 * Keeps the settings as one JSON object in memory and writes the whole object out on each change.
 * open() fills it from the file, or from the last good copy when the file is damaged; reads then
 * go through find() and check the value's kind, while writes go through put() or remove() and end
 * in save(). Records travel as JSON text inside string values, so getObjectAwait() parses a second
 * time. Creating the process-wide handle is guarded by a lock; reads and writes on a handle take
 * none.
 */
#include "core/settings/sp_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <atomic>
#include <mutex>

#include "core/settings/settings_file.h"

Q_LOGGING_CATEGORY(lcSettings, "kelth.settings")

namespace kelth {

namespace {
std::atomic<int> g_loads{0};
std::mutex g_instanceLock;
std::shared_ptr<SpUtil> g_instance;

const char* kindName(const Json& v) {
  return v.type_name();
}

// The values in a store file, or none with the reason in `why`.
std::optional<Json> readStoreFile(const QString& path, std::string& why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = "cannot read settings file " + path.toStdString() + ": " + file.errorString().toStdString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  auto values = parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!values || !values->is_object()) {
    why = "settings file " + path.toStdString() + " holds no JSON object";
    return std::nullopt;
  }
  return values;
}
}  // namespace

std::shared_ptr<SpUtil> SpUtil::open(const QString& filePath) {
  auto handle = std::make_shared<SpUtil>();
  handle->m_filePath = filePath;
  SettingsFile::removeLeftovers(filePath);
  if (QFile::exists(filePath)) {
    // Counted before reading, so a damaged file counts as well; reading the last good copy adds
    // nothing.
    ++g_loads;
    std::string why;
    auto values = readStoreFile(filePath, why);
    if (!values) {
      // A damaged store (cut short, emptied, a stray byte) starts from the copy of the last good save.
      const QString lastGood = SettingsFile::lastGoodPath(filePath);
      std::string lastGoodWhy;
      if (QFile::exists(lastGood)) values = readStoreFile(lastGood, lastGoodWhy);
      // The error gives the reason the store itself failed; the copy's own reason is dropped.
      if (!values) throw SettingsError(why);
      qCWarning(lcSettings).noquote() << QString::fromStdString(why) + "; started from the last good copy " +
                                             lastGood;
    }
    handle->m_values = std::move(*values);
  }
  handle->m_open = true;
  return handle;
}

std::shared_ptr<SpUtil> SpUtil::getInstance() {
  std::lock_guard lock(g_instanceLock);
  // If open() throws, the handle stays empty and the next call tries again.
  if (!g_instance) g_instance = open(storePath());
  return g_instance;
}

QString SpUtil::storePath() {
  const QByteArray env = qgetenv("KELTH_SETTINGS_FILE");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/settings.json";
}

int SpUtil::loadCount() {
  return g_loads.load();
}

// A stored null counts as missing. The pointer leads into m_values, so use it before the next
// write or removal.
const Json* SpUtil::find(const std::string& key) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || it->is_null()) return nullptr;
  return &*it;
}

void SpUtil::unreadable(const std::string& key, const std::string& why) const {
  // insert() tells whether the key is new to the set, which limits the log to the first bad read.
  if (!m_reported.insert(key).second) return;
  qCWarning(lcSettings).noquote() << QString::fromStdString("setting " + key + " " + why + "; its default is used");
}

std::string SpUtil::getString(const std::string& key, const std::string& defValue) const {
  const Json* v = find(key);
  if (!v) return defValue;
  if (!v->is_string()) {
    unreadable(key, "is a " + std::string(kindName(*v)) + ", not a text");
    return defValue;
  }
  return v->get<std::string>();
}

bool SpUtil::getBool(const std::string& key, bool defValue) const {
  const Json* v = find(key);
  if (!v) return defValue;
  if (!v->is_boolean()) {
    unreadable(key, "is a " + std::string(kindName(*v)) + ", not a flag");
    return defValue;
  }
  return v->get<bool>();
}

std::int64_t SpUtil::getInt(const std::string& key, std::int64_t defValue) const {
  const Json* v = find(key);
  if (!v) return defValue;
  if (!v->is_number_integer()) {
    unreadable(key, "is a " + std::string(kindName(*v)) + ", not an integer");
    return defValue;
  }
  return v->get<std::int64_t>();
}

// The value is itself a text holding JSON. An object nested directly in the file is therefore not
// accepted: getString() reports it as the wrong kind and the result is absent.
std::optional<Json> SpUtil::getObjectAwait(const std::string& key) const {
  const std::string text = getString(key);
  if (text.empty()) return std::nullopt;
  auto obj = parseJsonText(text);
  if (!obj || !obj->is_object()) {
    unreadable(key, "holds no JSON object");
    return std::nullopt;
  }
  return obj;
}

bool SpUtil::putString(const std::string& key, const std::string& value) {
  return put(key, Json(value));
}
bool SpUtil::putBool(const std::string& key, bool value) {
  return put(key, Json(value));
}
bool SpUtil::putInt(const std::string& key, std::int64_t value) {
  return put(key, Json(value));
}
// A null is stored as the empty text rather than "null", so getObjectAwait() finds it absent
// without logging a complaint.
bool SpUtil::putJson(const std::string& key, const Json& value) {
  return putString(key, value.is_null() ? std::string() : value.dump());
}

// Saves even when the key was not there, so the answer tells whether the file was written, not
// whether something was removed.
bool SpUtil::remove(const std::string& key) {
  if (!m_open) return false;
  m_reported.erase(key);
  m_values.erase(key);
  return save();
}

bool SpUtil::put(const std::string& key, Json value) {
  if (!m_open) return false;
  // Forgets the earlier report, so that a new value of the wrong kind is logged again.
  m_reported.erase(key);
  // Memory changes before the save. If the save fails, the caller gets false, yet reads already
  // give the new value and the next successful save writes it.
  m_values[key] = std::move(value);
  return save();
}

bool SpUtil::save() const {
  const QString dir = QFileInfo(m_filePath).absolutePath();
  if (!QDir().mkpath(dir)) return false;
  const std::string text = m_values.dump(2);
  // The store goes first and the copy follows only on success, so a failed save leaves the copy
  // with the previous good text. A failure of the copy alone is just logged, because the settings
  // themselves are saved by then.
  if (!SettingsFile::replace(m_filePath, text, true)) return false;
  // Should the copy's own rename be lost to a power cut, the one before it is still good.
  if (!SettingsFile::replace(SettingsFile::lastGoodPath(m_filePath), text, false))
    qCWarning(lcSettings).noquote() << "the last good copy of the settings was not written:"
                                    << SettingsFile::lastGoodPath(m_filePath);
  return true;
}

}  // namespace kelth
