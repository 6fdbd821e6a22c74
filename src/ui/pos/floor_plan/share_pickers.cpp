/*
 * Turns parties and orders into cards for the floor plan's choosers, and turns what a dialog body
 * closes with back into typed answers. Each opener builds a controller, lends it to a QML body,
 * waits for the body to close and reads its value. In the two pickers a number is a card index, so
 * cards() and answerFor() must walk the same vector in the same order. Text stands for the add
 * card or a party action, and a value that fits neither form counts as no choice.
 */
#include "ui/pos/floor_plan/share_pickers.h"

#include <QVariantMap>

#include <memory>

#include "core/constants/enums.h"
#include "core/constants/status_color.h"
#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "core/math_utils.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// An absent amount is shown as zero rather than left blank.
QString money(const std::optional<double>& amount) { return q(MathUtils::currencyFormat(amount.value_or(0))); }

// Each action's glyph of the icon font, in the enumeration's order.
constexpr int kActionGlyphs[] = {62323, 62324, 62326, 62380, 62165};

// Both pickers pass their lines in one order: number, duration, seat time, staff, amount. Only the
// exact status "seated" sets selectedText.
QVariantMap card(QStringList lines, const std::string& status) {
  return QVariantMap{{"lines", lines},
                     {"color", statusCardColor(status)},
                     {"selectedText", status == "seated"}};
}

}  // namespace

std::string actionButtonName(ActionButton action) { return std::string(enumName(action)); }

QString statusCardColor(const std::string& status) {
  const auto argb = TableStatusColor::argb(status);
  if (!argb) return {};
  // Padding to eight hex digits keeps the alpha pair in place: 0x0a102030 becomes "#0a102030", not
  // the seven-digit "#a102030".
  return QStringLiteral("#%1").arg(*argb, 8, 16, QLatin1Char('0'));
}

QString partyHeadline(const Party& party) {
  std::string number;
  // Only the first order is looked at. A missing number and an empty one both end as "0000", so a
  // party of 4 without orders reads "# 0000 (4)".
  if (!party.orders.empty() && party.orders.front().orderNum && !party.orders.front().orderNum->empty())
    number = *party.orders.front().orderNum;
  if (number.empty()) number = "0000";
  return QStringLiteral("# %1 (%2)").arg(q(number)).arg(party.partySize.value_or(0));
}

double shareTableMinWidth(std::size_t parties) {
  // One party gives 300 and four give 750; from five on the least width stays at 600.
  if (parties < 5) return 150.0 * double(parties) + 150.0;
  return 600.0;
}

QString seatTimeText(const std::optional<DateTime>& time) {
  if (!time) return {};
  // The locale is fixed, so the time keeps its en_US form whatever language the screen uses.
  return q(DateTimeExtension::formatSkeleton(time->toLocal(), "jm", "en_US"));
}

ShareTableController::ShareTableController(std::vector<Party> parties, std::string tableName, QObject* parent)
    : QObject(parent), m_parties(std::move(parties)), m_title(q(tableName)) {}

QVariantList ShareTableController::cards() const {
  QVariantList out;
  for (const Party& p : m_parties) {
    QVariantMap c = card({partyHeadline(p), q(DoubleExtension::toTimeString(p.seatDuration.value_or(0))),
                          seatTimeText(p.seatTime), q(p.createdBy.value_or("")), money(p.amountDue)},
                         p.getStatus());
    // The badge counts orders only from two up; a party with one order or none gets an empty text.
    c["badge"] = p.orders.size() >= 2 ? QString::number(p.orders.size()) : QString();
    out.push_back(c);
  }
  return out;
}

std::optional<ShareTableAnswer> ShareTableController::answerFor(const QVariant& value) const {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  // Text is settled before the number conversion, because toInt would also accept a string such as
  // "2" and take it for a card index.
  if (value.typeId() == QMetaType::QString) {
    if (value.toString() == QLatin1String("addParty")) return AddParty{};
    return std::nullopt;
  }
  bool ok = false;
  const int index = value.toInt(&ok);
  // The index comes from QML, so it is checked before it reaches the vector: with three parties 0
  // to 2 are accepted, while -1 and 3 give none.
  if (!ok || index < 0 || index >= int(m_parties.size())) return std::nullopt;
  return m_parties[std::size_t(index)];
}

ShareOrderController::ShareOrderController(Party party, Clock now, QObject* parent)
    : QObject(parent), m_party(std::move(party)), m_now(std::move(now)) {}

QString ShareOrderController::title() const { return q(m_party.getOrderNumber()); }

QVariantList ShareOrderController::cards() const {
  QVariantList out;
  // The clock is read once, so all cards measure their duration against the same moment. An empty
  // Clock falls back to the present local time.
  const DateTime now = m_now ? m_now() : DateTime::nowLocal();
  for (const PartyOrder& o : m_party.orders) {
    out.push_back(card({QStringLiteral("# ") + q(o.orderNum.value_or("")), q(o.getDuration(now)),
                        seatTimeText(o.seatTime), q(o.staffName.value_or("")), money(o.amountDue)},
                       o.orderStatus.value_or("")));
  }
  return out;
}

QVariantList ShareOrderController::actions() const {
  QVariantList out;
  for (ActionButton a : enumValues<ActionButton>()) {
    // The value text is what answerFor() parses back. The glyph is taken by enumeration index from
    // a table of five, so a new action needs its glyph there too, or this reads past the end.
    out.push_back(QVariantMap{{"value", q(enumText(a))},
                              {"label", q(std::string(enumName(a)))},
                              {"glyph", kActionGlyphs[enumIndex(a)]}});
  }
  return out;
}

std::optional<ShareOrderAnswer> ShareOrderController::answerFor(const QVariant& value) const {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.typeId() == QMetaType::QString) {
    const std::string text = value.toString().toStdString();
    const std::string prefix = std::string(EnumNames<ActionButton>::kName) + ".";
    // Tests for the prefix at the very start of the text. "ActionButton.clearParty" leaves
    // "clearParty" for the name lookup; a bare "clearParty" gives none.
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    if (auto a = enumFromName<ActionButton>(std::string_view(text).substr(prefix.size()))) return *a;
    return std::nullopt;
  }
  bool ok = false;
  const int index = value.toInt(&ok);
  if (!ok || index < 0 || index >= int(m_party.orders.size())) return std::nullopt;
  return m_party.orders[std::size_t(index)];
}

EnterNameController::EnterNameController(QString titleKey, QString initialText, QObject* parent)
    : QObject(parent), m_titleKey(std::move(titleKey)), m_initialText(std::move(initialText)) {}

// The parties and the name are taken by value, so they live in the coroutine while it waits. The
// dialog host is only referenced and must outlast the wait.
QCoro::Task<std::optional<ShareTableAnswer>> showShareTable(BodyDialogs& dialogs, std::vector<Party> parties,
                                                            std::string tableName) {
  auto controller = std::make_unique<ShareTableController>(std::move(parties), std::move(tableName));
  BodyDialog d;
  d.body = QStringLiteral("Pos/floor_plan/ShowShareTable.qml");
  // The body gets a plain pointer; the unique_ptr in this coroutine keeps ownership, so the
  // controller lives through the wait and can still decode the answer afterwards.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  const std::optional<QVariant> value = co_await dialogs.open(std::move(d));
  if (!value) co_return std::nullopt;
  co_return controller->answerFor(*value);
}

QCoro::Task<std::optional<ShareOrderAnswer>> showShareOrder(BodyDialogs& dialogs, Party party,
                                                            ShareOrderController::Clock now) {
  auto controller = std::make_unique<ShareOrderController>(std::move(party), std::move(now));
  BodyDialog d;
  d.body = QStringLiteral("Pos/floor_plan/ShowShareOrder.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  d.width = 500;
  const std::optional<QVariant> value = co_await dialogs.open(std::move(d));
  if (!value) co_return std::nullopt;
  co_return controller->answerFor(*value);
}

QCoro::Task<std::optional<std::string>> enterName(BodyDialogs& dialogs, QString titleKey, QString initialText) {
  auto controller = std::make_unique<EnterNameController>(std::move(titleKey), std::move(initialText));
  BodyDialog d;
  d.body = QStringLiteral("Pos/floor_plan/EnterName.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  d.width = 500;
  const std::optional<QVariant> value = co_await dialogs.open(std::move(d));
  // The text itself is the answer, so the controller has nothing to decode. Empty text is passed
  // on as a value, which callers must tell apart from none.
  if (!value || !value->isValid() || value->isNull()) co_return std::nullopt;
  co_return value->toString().toStdString();
}

}  // namespace kelth
