#pragma once

// The start page "/" of the staff POS: where a terminal goes after start.
// With a stored branch whose store data loads: the language, the customer
// display on a second screen, then the home page "/main"; otherwise the
// start-up page "/start-up". Either move replaces the whole stack once the
// current frame is over.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>

#include "records/org/branch.h"

namespace kelth {

class PosShell;
struct Data;

class HomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

 public:
  explicit HomeController(QObject* parent = nullptr);

  // Runs the start sequence at once.
  void open(PosShell& shell);

  bool loading() const { return m_loading; }

  // The start sequence; true when the store data loaded.
  QCoro::Task<bool> loadData();
  // Opens the customer display on the second screen; false when nothing was tried.
  QCoro::Task<bool> tryOpenSecondDisplay();
  // The display window's start argument: {"adImages": [...], "theme": ...}.
  static std::string displayArgument(const Data* data, const std::optional<Branch>& branch);
  // The supported language of a locale text ("en_us", "zh-Hans", ...);
  // empty when none matches.
  static std::string supportedLanguage(const std::string& locale);

 Q_SIGNALS:
  void loadingChanged();

 private:
  void goTo(const char* route);
  void setLanguage();

  QPointer<PosShell> m_shell;
  bool m_loading = false;
};

}  // namespace kelth
