#pragma once

// What the order-taking page's controllers ask of the rest of the window:
// its dialogs (the window's alerts and questions, and the page's own number
// popup, scale dialog, open-item dialog and back-office popup), and the
// option services of the order (variants, modifiers, combo parts, special
// requests). Tests script both.

#include <QCoroTask>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kelth {

struct ComboItem;
struct MenuItem;
struct MenuMenuItem;

struct NumberPopupRequest {
  std::string title;
  std::string type;  // "money", "phone", "int", "double", else text
  QVariant initValue;
  bool listenToKeyboard = false;
};

struct ScaleRequest {
  std::string title;
  double unitPrice = 0;
  std::string unitType;
};

struct CustomItemRequest {
  std::string title;
  std::string label;
  std::optional<std::string> note;
  std::optional<double> amount;
  // An open-price item: the dialog takes no amount of 0 or less.
  bool priceRequired = false;
};

struct CustomItemResult {
  std::string name;
  double amount = 0;
};

// A typed weight or price: none for no answer and for 0 (which is no number either).
inline std::optional<double> positiveAnswer(const std::optional<QVariant>& answer) {
  if (!answer || !answer->isValid()) return std::nullopt;
  const double v = answer->toDouble();
  if (!(v > 0)) return std::nullopt;
  return v;
}

class TakingOrderDialogs {
 public:
  virtual ~TakingOrderDialogs() = default;
  virtual void failedAlert(const std::string& text) = 0;
  virtual void infoAlert(const std::string& text) = 0;
  virtual void successAlert(const std::string& text) = 0;
  // Texts already translated; true for yes, none when closed otherwise.
  virtual QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) = 0;
  // The popup's answer by type; none when closed with nothing.
  virtual QCoro::Task<std::optional<QVariant>> numberInput(NumberPopupRequest request) = 0;
  virtual QCoro::Task<std::optional<double>> readScale(ScaleRequest request) = 0;
  virtual QCoro::Task<std::optional<CustomItemResult>> customItem(CustomItemRequest request) = 0;
  // "success", an error text, or none.
  virtual QCoro::Task<std::optional<std::string>> backOfficeItem(std::shared_ptr<const MenuMenuItem> item) = 0;
};

class OptionActions {
 public:
  virtual ~OptionActions() = default;
  virtual QCoro::Task<> setVariant(std::int64_t variantId) = 0;
  virtual QCoro::Task<> setModifier(std::int64_t modifierId) = 0;
  virtual QCoro::Task<> addComboItem(ComboItem item, std::optional<double> itemValue) = 0;
  virtual QCoro::Task<> setComboItemVariant(std::int64_t variantId, ComboItem item) = 0;
  virtual QCoro::Task<> updateComboItemModifier(std::int64_t modifierId) = 0;
  virtual QCoro::Task<> setSpecialRequest(std::int64_t requestId, std::string prefix, double price) = 0;
  // Group index (the item's groups as they are ordered) -> minimum reached.
  virtual std::map<int, bool> isModifierMeetRequirement(const MenuItem& item) const = 0;
  // Section index -> minimum reached.
  virtual std::map<int, bool> isComboMeetRequirement() const = 0;
};

}  // namespace kelth
