#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelth {

// The text of a translation key in the current language.
class Translator {
 public:
  virtual ~Translator() = default;
  // Every "{name}" placeholder is replaced by the named value; a key that no
  // file knows comes back as the key.
  virtual std::string tr(const std::string& key,
                         const std::map<std::string, std::string>& values = {}) const = 0;
};

// The translation files: one JSON file per language ("en_US.json" ...),
// nested objects addressed by dotted keys ("onlineOrderPage.new"); en_US is
// the fallback of every other language.
class Translations : public Translator {
 public:
  static constexpr const char* kFallbackLanguage = "en_US";
  // "en_US", "zh_CH", "zh-Hans", "zh-Hant", "es-MX".
  static const std::vector<std::string>& supportedLanguages();
  // The supported language for a device locale name ("zh_CN", "es-MX",
  // "zh-Hant-TW"): the same tag, else the same language and script, else the
  // same language and country, else the first of the same language; en_US
  // when none fits.
  static std::string languageForDevice(std::string_view localeName);
  // The device's language as above.
  static std::string deviceLanguage();
  // Where the files are: the core library's resources, beside the program,
  // or the source tree of a development build. Empty when none is found.
  static std::string defaultDirectory();

  // Loads the fallback file; nothing else until load().
  explicit Translations(std::string directory = defaultDirectory());

  // Switches to a supported language; false (and no change) for any other or
  // when its file cannot be read.
  bool load(const std::string& language);
  // The language last loaded; empty before the first load.
  const std::string& language() const { return m_language; }
  // The tag cut at its first "_" ("en_US" gives "en", "zh-Hans" stays whole).
  std::string languageCode() const;
  // The ICU locale of the date texts in this language.
  const char* dateLocale() const;

  std::string tr(const std::string& key,
                 const std::map<std::string, std::string>& values = {}) const override;
  bool contains(const std::string& key) const;

  const std::string& directory() const { return m_directory; }

 private:
  using Table = std::unordered_map<std::string, std::string>;
  bool readFile(const std::string& language, Table& out) const;

  std::string m_directory;
  std::string m_language;
  Table m_current;
  Table m_fallback;
};

}  // namespace kelth
