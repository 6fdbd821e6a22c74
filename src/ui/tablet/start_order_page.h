#pragma once

// The tablet's start page ("/start-order"): the opening load (the terminal
// marked as a tablet, the theme, the store data, the staff identity by
// working mode, the branch logo probe), the start action by mode, the table
// picker and the table's order, the settings behind the tablet's access code
// or a member's PIN, and the language choice.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "records/catalog/floor_section_table.h"
#include "records/org/staff.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {

struct Data;
class NumberEntryField;

namespace tablet {

class TabletShell;

class StartOrderPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletStartOrderController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(bool logoAvailable READ logoAvailable NOTIFY displayChanged)
  Q_PROPERTY(QUrl logo READ logo NOTIFY displayChanged)
  Q_PROPERTY(QUrl background READ background NOTIFY displayChanged)
  Q_PROPERTY(QStringList languages READ languages NOTIFY displayChanged)
  Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY languageChanged)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr const char* kSelfOrderStaff = "Self order";
  static constexpr const char* kSetLocalServer = "Please set local server first.";
  static constexpr const char* kCheckNetwork = "Please check your network.";
  static constexpr const char* kAccessGate = "tablet";
  static constexpr const char* kLogoFallback = "qrc:/assets/icons/temp-home-icon.png";
  static constexpr const char* kStarterPicture = "qrc:/assets/images/starter-image.png";

  struct LanguageChoice {
    const char* label;
    const char* translation;
    int menuLanguage;
  };
  static const std::vector<LanguageChoice>& languageChoices();

  explicit StartOrderPageController(QObject* parent = nullptr);
  ~StartOrderPageController() override;
  // Runs init; the page shows its body when it ends.
  void open(TabletShell& shell);

  bool loading() const { return m_loading; }
  bool logoAvailable() const { return m_logoAvailable; }
  QUrl logo() const;
  QUrl background() const;
  QStringList languages() const;
  QString languageLabel() const { return m_languageLabel; }
  FutureAction* guard() { return &m_guard; }

  // The opening load, in order; always ends.
  QCoro::Task<> init();
  Q_INVOKABLE bool startClick();
  QCoro::Task<> start();
  // The settings icon: the passcode page.
  Q_INVOKABLE void settingsClick();
  // The passcode page's enter key: true when the settings opened.
  bool passcodeEntered(NumberEntryField& field);
  Q_INVOKABLE void chooseLanguage(const QString& label);

  // The table picker over the page: the chosen table's name, none when left.
  QCoro::Task<std::optional<std::string>> pickTable();
  // The table's open order, or the guest count and a new order, or the
  // occupied dialog, or nothing.
  QCoro::Task<> orderByTableName(std::string name);

  // The staff member the page signs in for `mode` (and whether its id is to
  // be stored); none without store data or such a member.
  struct Identity {
    std::optional<Staff> staff;
    bool store = false;
  };
  static Identity staffFor(const std::string& mode, std::optional<std::int64_t> settingStaffId, const Data* data);
  static QString logoAddress(const std::string& base, const std::string& companyId, const std::string& branchId);
  static QString backgroundAddress(const Data* data);
  // The label the current translation language shows ("" for none).
  static QString labelOf(const QString& language);

 Q_SIGNALS:
  void loadingChanged();
  void displayChanged();
  void languageChanged();

 private:
  void setStaffIdentity();
  QCoro::Task<> probeLogo();
  QCoro::Task<> openGuestCount(std::string name);
  void showOccupied(const std::string& orderId);
  void toast(const QString& text, bool centre) const;
  std::string logoBase() const;

  QPointer<TabletShell> m_shell;
  bool m_loading = true;
  bool m_logoAvailable = false;
  QString m_languageLabel;
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

}  // namespace tablet
}  // namespace kelth
