#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/theme/theme_data.h"

namespace kelth {

// What the POS theme reads of the terminal: the stored language choice and,
// from the store data when it is loaded, the branch's theme colour and the
// POS display settings' second language.
struct ThemeInputs {
  std::int64_t currentLanguage = 1;
  std::optional<std::string> themeColor;      // none: no store data, or none set
  std::optional<std::string> secondLanguage;  // none: no store data
};
using ThemeInputSource = std::function<ThemeInputs()>;

class ThemeUtils {
 public:
  explicit ThemeUtils(ThemeInputSource inputs) : m_inputs(std::move(inputs)) {}

  // Without a colour text, the store data's theme colour.
  ThemeData getPosTheme(std::optional<std::string> colorString = std::nullopt) const;
  QString getLanguageFontFamily() const;

  // The rules on given values.
  static ThemeData posTheme(const std::optional<std::string>& colorString, const QString& fontFamily);
  static QString fontFamilyFor(std::int64_t currentLanguage, const std::optional<std::string>& secondLanguage);

 private:
  ThemeInputSource m_inputs;
};

}  // namespace kelth
