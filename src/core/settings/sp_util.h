#pragma once

// Handle on the terminal's persistent key-value store: one JSON object in a
// file per user, loaded into memory once when opened. Reads never fail: a
// missing key gives the given default, and so does a value that cannot be read
// as asked (another kind, a record text that does not read), with one
// developer-log line naming the key (never the value). Writes update the
// in-memory copy at once and are saved atomically, so a crash mid-write keeps
// the previous file; each save also leaves a last good copy beside the file
// (SettingsFile).

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/record.h"

namespace kelth {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SpUtil {
 public:
  // A closed handle: every read gives its default, every write answers false.
  SpUtil() = default;

  // Opens the store in `filePath`; a missing file is an empty store. A file
  // that cannot be read or holds no JSON object is replaced by the last good
  // copy (with one log line); without a good copy it throws SettingsError.
  // Temporary files of a killed save are removed.
  static std::shared_ptr<SpUtil> open(const QString& filePath);

  // The process-wide handle, opened on first use from storePath(). Callers
  // racing on the first use get the same handle and the file is read once.
  static std::shared_ptr<SpUtil> getInstance();

  // KELTH_SETTINGS_FILE when set, else settings.json in the user's
  // application configuration folder.
  static QString storePath();

  bool isOpen() const { return m_open; }
  const QString& filePath() const { return m_filePath; }

  std::string getString(const std::string& key, const std::string& defValue = {}) const;
  bool getBool(const std::string& key, bool defValue = false) const;
  std::int64_t getInt(const std::string& key, std::int64_t defValue = 0) const;

  // The stored JSON text decoded as an object; absent for a missing key, an
  // empty text or a text that is not a JSON object.
  std::optional<Json> getObjectAwait(const std::string& key) const;

  // The stored record read with the record codec, or `defValue` when nothing
  // (or the empty text) is stored or the text does not read as the record.
  template <class T>
  std::optional<T> getObj(const std::string& key, std::optional<T> defValue = std::nullopt) const {
    auto obj = getObjectAwait(key);
    if (!obj) return defValue;
    try {
      return fromJson<T>(*obj);
    } catch (const RecordReadError& e) {
      // The path names the bad field; the message could quote the value.
      unreadable(key, "does not read as a record (at " + e.path() + ")");
      return defValue;
    }
  }

  bool putString(const std::string& key, const std::string& value);
  bool putBool(const std::string& key, bool value);
  bool putInt(const std::string& key, std::int64_t value);
  bool putJson(const std::string& key, const Json& value);

  // A record is stored as the text of its JSON form; an absent one as "".
  template <class T>
  bool putObject(const std::string& key, const std::optional<T>& value) {
    return putString(key, value ? toJsonText(*value) : std::string());
  }
  template <class T>
  bool putObject(const std::string& key, const T& value) {
    return putString(key, toJsonText(value));
  }

  bool contains(const std::string& key) const { return m_values.contains(key); }
  bool remove(const std::string& key);

  // How often a store file was read by open(); lets tests see a single load.
  static int loadCount();

 private:
  bool put(const std::string& key, Json value);
  bool save() const;
  const Json* find(const std::string& key) const;
  // One developer-log line per key until the key is written again.
  void unreadable(const std::string& key, const std::string& why) const;

  bool m_open = false;
  QString m_filePath;
  Json m_values = Json::object();
  mutable std::set<std::string> m_reported;
};

}  // namespace kelth
