#pragma once

// The dialogs the handheld's order views and the shared option pages ask
// for: alerts and the yes/no question on the window's dialogs, the number
// popup and the open-item dialog as body dialogs of the caller's scope. The
// handheld has no scale and no back-office popup: both answer none.

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/options/taking_order_ports.h"

namespace kelth {
class Dialogs;
class Translator;
}  // namespace kelth

namespace kelth::handheld {

class HandheldOrderDialogs : public QObject, public TakingOrderDialogs {
  Q_OBJECT

 public:
  // `host` none: every body dialog answers none.
  HandheldOrderDialogs(std::shared_ptr<Dialogs> window, BodyDialogs* host, std::shared_ptr<const Translator> translator,
                       QObject* parent = nullptr);
  ~HandheldOrderDialogs() override;

  void failedAlert(const std::string& text) override;
  void infoAlert(const std::string& text) override;
  void successAlert(const std::string& text) override;
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override;
  QCoro::Task<std::optional<QVariant>> numberInput(NumberPopupRequest request) override;
  QCoro::Task<std::optional<double>> readScale(ScaleRequest request) override;
  QCoro::Task<std::optional<CustomItemResult>> customItem(CustomItemRequest request) override;
  QCoro::Task<std::optional<std::string>> backOfficeItem(std::shared_ptr<const MenuMenuItem> item) override;

 private:
  template <class Controller>
  QCoro::Task<std::optional<QVariant>> show(QString body, Controller* controller);

  std::shared_ptr<Dialogs> m_window;
  std::shared_ptr<const Translator> m_translator;
  BodyDialogScope m_scope;
};

}  // namespace kelth::handheld
