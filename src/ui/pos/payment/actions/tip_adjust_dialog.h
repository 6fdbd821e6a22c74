#pragma once

// The tip dialog of the staff POS: a tip typed as an amount or a percentage
// of a base amount, or taken from the branch's presets; with card tenders,
// also whether it is a cash tip or belongs to one of them. It only collects
// the answer: it closes with a TipAdjustDialogResult, or with nothing from
// its close control. The tip is rounded to cents, so that what is stored is
// what was shown.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/org/tips_setting.h"
#include "records/payment/payment_detail.h"
#include "records/wire/tip_adjust_dialog_result.h"

namespace kelth {

class BodyDialogs;
class Translator;

// What a caller opens the dialog with.
struct TipAdjustInputs {
  QString title;
  double baseAmount = 0;
  // true: amount entry, false: percent entry; none: chosen by the threshold.
  std::optional<bool> amountEntry;
  // The card tenders whose tip may be adjusted; none or empty: a cash tip.
  std::optional<std::vector<PaymentDetail>> cardTenders;
};

class TipAdjustDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the tip dialog's opener")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool hasTabs READ hasTabs CONSTANT)
  Q_PROPERTY(bool cashTab READ cashTab NOTIFY stateChanged)
  Q_PROPERTY(qreal dialogWidth READ dialogWidth NOTIFY stateChanged)
  Q_PROPERTY(bool amountMode READ amountMode NOTIFY stateChanged)
  Q_PROPERTY(QString modeText READ modeText NOTIFY stateChanged)
  Q_PROPERTY(QString entryText READ entryText NOTIFY stateChanged)
  // Something was typed: confirm sends nothing before.
  Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY stateChanged)
  // Each {label, valueText}.
  Q_PROPERTY(QVariantList suggestions READ getSuggestions CONSTANT)
  // Each {numberText, paidText, tipsText, chosen}: the card tenders.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)

 public:
  static constexpr std::int64_t kMaxEntry = 999'999'999;
  static constexpr std::int64_t kMaxPercent = 100;
  static constexpr qreal kCashWidth = 404;
  static constexpr qreal kCardWidth = 556;

  // `tips`: the store data's; none gives no presets and a threshold of 0.
  TipAdjustDialogController(TipAdjustInputs inputs, std::optional<TipsSetting> tips,
                            std::shared_ptr<const Translator> translator, QObject* parent = nullptr);
  ~TipAdjustDialogController() override;

  QString title() const { return m_inputs.title; }
  bool hasTabs() const { return !m_tenders.empty(); }
  bool cashTab() const { return m_cashTab; }
  qreal dialogWidth() const { return m_cashTab ? kCashWidth : kCardWidth; }
  bool amountMode() const { return m_amountMode; }
  QString modeText() const;
  QString entryText() const;
  std::int64_t entry() const { return m_entry; }
  bool canConfirm() const { return m_typed; }
  const std::optional<std::string>& chosenReference() const { return m_reference; }
  QVariantList cards() const;

  // The presets, each {label, valueText}; their values by position.
  Q_INVOKABLE QVariantList getSuggestions() const;
  std::vector<double> suggestionValues() const;

  Q_INVOKABLE void inputNumber(const QString& keyText);
  Q_INVOKABLE void deleteNumber();
  // The mode button: the other mode, from 0.
  Q_INVOKABLE void flipMode();
  Q_INVOKABLE void chooseCashTab();
  Q_INVOKABLE void chooseCardTab();
  // A card button: its tender's reference.
  Q_INVOKABLE void chooseCard(int index);

  // Each ends the dialog with its result; confirm only once a digit is
  // typed (a typed 0 clears the tip, an untouched entry sends nothing).
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void pickSuggestion(int index);

  // The answer once confirm or a preset ended the dialog; none before.
  const std::optional<TipAdjustDialogResult>& result() const { return m_result; }

 Q_SIGNALS:
  void stateChanged();
  void finished();

 private:
  struct Preset {
    QString label;
    double value = 0;
  };
  std::vector<Preset> presets() const;
  QString text(const char* key) const;
  void finish(double tip);

  TipAdjustInputs m_inputs;
  std::vector<PaymentDetail> m_tenders;
  std::unique_ptr<TipsSetting> m_tips;
  std::shared_ptr<const Translator> m_translator;
  std::int64_t m_entry = 0;
  bool m_typed = false;
  bool m_amountMode = false;
  bool m_cashTab = true;
  std::optional<std::string> m_reference;
  std::optional<TipAdjustDialogResult> m_result;
};

// Opens the dialog on `dialogs`, closed by its own controls (and by a tap
// beside it when `barrierDismissible`), and awaits it: the tip, or none when
// closed without one.
QCoro::Task<std::optional<TipAdjustDialogResult>> askTipAdjust(BodyDialogs& dialogs, TipAdjustInputs inputs,
                                                               std::optional<TipsSetting> tips,
                                                               std::shared_ptr<const Translator> translator,
                                                               bool barrierDismissible = false);

}  // namespace kelth
