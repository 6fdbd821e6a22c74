/*
 * Lets a test play the user and the option services with no window and no server. The dialog half
 * notes each question through the recorder it inherits from ScriptedAnswers and takes the reply
 * from a queue the test filled beforehand. The option half writes one text line per action into
 * calls and changes no order. A test fills the queues, runs the code, then compares what was
 * recorded, in the order it happened.
 */
#pragma once

// Scripted stand-ins of the order page's dialogs and option services: each
// question answers the next scripted value (none when the script is empty)
// and every call is recorded.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "records/catalog/combo_section.h"
#include "support/scripted_dialogs.h"
#include "ui/controls/options/taking_order_ports.h"

namespace kelth::testing {

class ScriptedPageDialogs : public TakingOrderDialogs, public ScriptedAnswers {
 public:
  void failedAlert(const std::string& text) override { record("failedAlert", text); }
  void infoAlert(const std::string& text) override { record("infoAlert", text); }
  void successAlert(const std::string& text) override { record("successAlert", text); }
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override {
    return scriptedConfirm(title, text);
  }
  QCoro::Task<std::optional<QVariant>> numberInput(NumberPopupRequest request) override {
    record("number", request.title + "|" + request.type);
    // The recorded text carries just title and type, so the whole request is kept for checks on
    // its other fields.
    numberRequests.push_back(request);
    co_return next(numbers);
  }
  QCoro::Task<std::optional<double>> readScale(ScaleRequest request) override {
    // Title and unit are joined by a bar, so "Scale Item" in "lb" is recorded as "Scale Item|lb".
    record("scale", request.title + "|" + request.unitType);
    co_return next(weights);
  }
  QCoro::Task<std::optional<CustomItemResult>> customItem(CustomItemRequest request) override {
    record("customItem", request.title + "|" + request.label);
    customRequests.push_back(request);
    co_return next(customItems);
  }
  // The item is ignored: a test can see that the dialog was asked for, not for which item.
  QCoro::Task<std::optional<std::string>> backOfficeItem(std::shared_ptr<const MenuMenuItem>) override {
    record("backOffice", "");
    co_return next(backOffice);
  }

  // An empty optional in a queue reads the same as an exhausted queue: the dialog closed without
  // an answer.
  std::deque<std::optional<QVariant>> numbers;
  std::deque<std::optional<double>> weights;
  std::deque<std::optional<CustomItemResult>> customItems;
  std::deque<std::optional<std::string>> backOffice;
  std::vector<NumberPopupRequest> numberRequests;
  std::vector<CustomItemRequest> customRequests;
};

class RecordingOptionActions : public OptionActions {
 public:
  QCoro::Task<> setVariant(std::int64_t id) override {
    calls.push_back("variant " + std::to_string(id));
    co_return;
  }
  QCoro::Task<> setModifier(std::int64_t id) override {
    calls.push_back("modifier " + std::to_string(id));
    co_return;
  }
  QCoro::Task<> addComboItem(ComboItem item, std::optional<double> value) override {
    // Section "s1", item 1005 and value 1.5 give "combo s1:1005 value 1.500000", since to_string
    // prints six decimals.
    calls.push_back("combo " + item.sectionId.value_or("") + ":" + std::to_string(item.menuItemId.value_or(0)) +
                    (value ? " value " + std::to_string(*value) : std::string()));
    co_return;
  }
  QCoro::Task<> setComboItemVariant(std::int64_t id, ComboItem item) override {
    calls.push_back("comboVariant " + std::to_string(id) + " " + std::to_string(item.menuItemId.value_or(0)));
    co_return;
  }
  QCoro::Task<> updateComboItemModifier(std::int64_t id) override {
    calls.push_back("comboModifier " + std::to_string(id));
    co_return;
  }
  QCoro::Task<> setSpecialRequest(std::int64_t id, std::string prefix, double price) override {
    calls.push_back("request " + std::to_string(id) + " " + prefix + " " + std::to_string(price));
    co_return;
  }
  // Answers with the map the test set, whichever item is passed.
  std::map<int, bool> isModifierMeetRequirement(const MenuItem&) const override { return modifiersMet; }
  std::map<int, bool> isComboMeetRequirement() const override { return comboMet; }

  std::vector<std::string> calls;
  std::map<int, bool> modifiersMet;
  std::map<int, bool> comboMet;
};

}  // namespace kelth::testing
