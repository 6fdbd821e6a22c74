#pragma once

// The dine-in page's small choosers, as awaited dialog bodies: which party of
// a shared table (or a further one), which order of a party (or an action on
// the whole party), and a single line of text. Each only shows and closes with
// what was chosen; the caller acts on it.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/date_time.h"
#include "records/order/party.h"

namespace kelth {

class BodyDialogs;
// The party actions (core/constants/enums.h, kept out of this header: its
// enumerations clash with the screens' own of the same names).
enum class ActionButton;

// What the shared-table picker's add card closes with.
struct AddParty {
  bool operator==(const AddParty&) const = default;
};
using ShareTableAnswer = std::variant<Party, AddParty>;
using ShareOrderAnswer = std::variant<PartyOrder, ActionButton>;
// The action's value name ("clearParty"), for callers that keep the
// enumeration's header out.
std::string actionButtonName(ActionButton action);

// The card colour of a party's or an order's status: "#ffRRGGBB" from the
// table status colours, "" for a status without one.
QString statusCardColor(const std::string& status);
// "# " + the first order's number ("0000" without one) + " (" + size + ")".
QString partyHeadline(const Party& party);
// The card area's least width: 150 per party plus 150 below five parties, else 600.
double shareTableMinWidth(std::size_t parties);
// en_US "jm" in local time; "" for none.
QString seatTimeText(const std::optional<DateTime>& time);

class ShareTableController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dine-in page")
  Q_PROPERTY(QString title READ title CONSTANT)
  // Each {lines, color, selectedText, badge}.
  Q_PROPERTY(QVariantList cards READ cards CONSTANT)
  Q_PROPERTY(double minWidth READ minWidth CONSTANT)

 public:
  ShareTableController(std::vector<Party> parties, std::string tableName, QObject* parent = nullptr);
  QString title() const { return m_title; }
  QVariantList cards() const;
  double minWidth() const { return shareTableMinWidth(m_parties.size()); }
  // What a body's value means: a card index, "addParty", or none.
  std::optional<ShareTableAnswer> answerFor(const QVariant& value) const;

 private:
  std::vector<Party> m_parties;
  QString m_title;
};

class ShareOrderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dine-in page")
  Q_PROPERTY(QString title READ title CONSTANT)
  // Each {lines, color, selectedText}.
  Q_PROPERTY(QVariantList cards READ cards CONSTANT)
  // Each {value, label, glyph}: the ActionButton values in order.
  Q_PROPERTY(QVariantList actions READ actions CONSTANT)

 public:
  using Clock = std::function<DateTime()>;
  ShareOrderController(Party party, Clock now, QObject* parent = nullptr);
  QString title() const;
  QVariantList cards() const;
  QVariantList actions() const;
  // A card index, an "ActionButton.<name>" text, or none.
  std::optional<ShareOrderAnswer> answerFor(const QVariant& value) const;

 private:
  Party m_party;
  Clock m_now;
};

class EnterNameController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its opener")
  Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
  Q_PROPERTY(QString initialText READ initialText CONSTANT)

 public:
  EnterNameController(QString titleKey, QString initialText, QObject* parent = nullptr);
  QString titleKey() const { return m_titleKey; }
  QString initialText() const { return m_initialText; }

 private:
  QString m_titleKey;
  QString m_initialText;
};

// The pickers and the name entry on a dialog host; none when closed without
// a choice.
QCoro::Task<std::optional<ShareTableAnswer>> showShareTable(BodyDialogs& dialogs, std::vector<Party> parties,
                                                            std::string tableName);
QCoro::Task<std::optional<ShareOrderAnswer>> showShareOrder(BodyDialogs& dialogs, Party party,
                                                            ShareOrderController::Clock now = DateTime::nowLocal);
// The field's text, empty or not, from "confirm"; none when dismissed.
QCoro::Task<std::optional<std::string>> enterName(BodyDialogs& dialogs, QString titleKey, QString initialText = {});

}  // namespace kelth
