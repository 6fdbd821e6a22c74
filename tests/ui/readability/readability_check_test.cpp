// Every page of each front end and every dialog kind of the staff POS and
// of the kiosk in the real window, in each language, at 1024x768 and at the
// front end's design size: the visible items are walked and each text that
// cannot be read, each target a finger cannot hit, each text cut off, each
// text left in English and each raw translation key is reported with its
// page or dialog, objectName and size.
// A new page or dialog joins by one line in its front end's list below; what
// is not mended yet is listed in known_findings.txt, a list that only shrinks.

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/window_context.h"
#include "core/translations.h"
#include "payments/notifier/tender_inputs.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "standin/local_store.h"
#include "standin/sample_order_lists.h"
#include "standin/sample_store_data.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/delay_send/delay_send_controller.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/popups/custom_item_controller.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/scale.h"
#include "ui/controls/swipe_alert.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/split_check_page.h"
#include "ui/handheld/taking_order_page.h"
#include "ui/kiosk/credit_card_page.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_pages.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/payment_page.h"
#include "ui/kiosk/view_order_page.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/taking_order/taking_order_params.h"
#include "ui/tablet/member_join_page.h"
#include "ui/tablet/signature_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/tablet/view_order_page.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

constexpr qreal kMinText = 12;
constexpr qreal kMinTarget = 40;
const QSize kSmallWindow{1024, 768};
const char* const kLanguages[] = {"en_US", "es-MX", "zh-Hans", "zh-Hant"};

// The names a text may keep in every language: one a line, '#' starts a note.
QSet<QString> allowedSame() {
  QSet<QString> names;
  QFile file(QStringLiteral(KELTH_SOURCE_DIR "/tests/ui/readability/same_in_every_language.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty() && !line.startsWith('#')) names.insert(line);
  }
  return names;
}

// Every string the sample store holds: names of items, staff, tables ... as
// the server sends them, the same in every language.
void collectStrings(const Json& j, QSet<QString>& out) {
  if (j.is_string()) {
    const QString s = QString::fromStdString(j.get<std::string>()).trimmed();
    if (s.size() >= 2) out.insert(s);
  } else if (j.is_array() || j.is_object()) {
    for (const auto& v : j) collectStrings(v, out);
  }
}

// The texts a language's own file gives as they read in English ("Total",
// "General" in Spanish): translated, the word only happens to be the same.
void flatten(const Json& j, const std::string& path, std::map<std::string, std::string>& out) {
  if (j.is_string()) out[path] = j.get<std::string>();
  else if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) flatten(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
}

std::map<std::string, std::string> languageFile(const QString& language) {
  std::map<std::string, std::string> texts;
  QFile file(QStringLiteral(KELTH_SOURCE_DIR "/assets/i18n/") + language + QStringLiteral(".json"));
  if (!file.open(QIODevice::ReadOnly)) return texts;
  const Json j = Json::parse(file.readAll().toStdString(), nullptr, false);
  if (!j.is_discarded()) flatten(j, {}, texts);
  return texts;
}

QSet<QString> keptAsInEnglish(const QString& language) {
  QSet<QString> kept;
  const auto english = languageFile(QString::fromLatin1(Translations::kFallbackLanguage));
  for (const auto& [key, text] : languageFile(language)) {
    const auto en = english.find(key);
    if (en != english.end() && en->second == text && text.size() >= 3) kept.insert(QString::fromStdString(text));
  }
  return kept;
}

QSet<QString> serverValues() {
  QSet<QString> out;
  collectStrings(standin::sampleStoreData(), out);
  // The terminals' names the back office gives.
  const auto store = standin::LocalStore::sample();
  if (const Json* terminals = store->find("terminals")) collectStrings(*terminals, out);
  // The sample orders' own words (a line's discount name, a request's prefix).
  if (const Json* orders = store->find("orders")) collectStrings(*orders, out);
  return out;
}

struct Finding {
  QString where;  // page and window size
  QString rule;
  QString name;
  QSizeF size;
  QString text;
};

// A finding's key in known_findings.txt: the front end and page, the rule
// and the item's name without the engine's type numbers, the same in every
// language and size.
QString keyOf(const QString& front, const Finding& f) {
  static const QRegularExpression typeNumbers(QStringLiteral("_QMLTYPE_\\d+(_QML_\\d+)?"));
  static const QRegularExpression textSize(QStringLiteral("^text [0-9.]+ px"));
  QString rule = f.rule;
  rule.replace(textSize, QStringLiteral("text under 12 px"));
  return front + QLatin1Char(' ') + f.where.section(QLatin1Char(' '), 0, 0) + QLatin1Char('\t') + rule + QLatin1Char('\t') +
         QString(f.name).remove(typeNumbers);
}

// The findings not mended yet, tolerated until they are: one key a line
// (front end and page, rule, name, tab-separated), '#' starts a note. The list only
// shrinks: a listed key no longer found fails the check too.
QSet<QString> knownFindings() {
  QSet<QString> keys;
  QFile file(QStringLiteral(KELTH_SOURCE_DIR "/tests/ui/readability/known_findings.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.trimmed().isEmpty() && !line.startsWith('#')) keys.insert(line.trimmed());
  }
  return keys;
}

// What the check fails on: every finding not known, and every known key of
// this front end no longer found.
struct Verdict {
  std::vector<Finding> fresh;
  QStringList gone;
  int tolerated = 0;
};

// `walked`: the pages and dialogs the run opened; only their listed keys
// can be gone.
Verdict judge(const QString& front, const std::vector<Finding>& findings, const QSet<QString>& walked) {
  const QSet<QString> known = knownFindings();
  Verdict verdict;
  QSet<QString> seen;
  for (const Finding& f : findings) {
    const QString key = keyOf(front, f);
    seen.insert(key);
    if (known.contains(key)) ++verdict.tolerated;
    else verdict.fresh.push_back(f);
  }
  for (const QString& key : known)
    if (key.startsWith(front + QLatin1Char(' ')) && walked.contains(key.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 1)) &&
        !seen.contains(key))
      verdict.gone.push_back(key);
  verdict.gone.sort();
  return verdict;
}

std::string report(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) {
    out += QStringLiteral("%1: %2 %3 %4x%5 \"%6\"\n")
               .arg(f.where, f.rule, f.name.isEmpty() ? QStringLiteral("(no objectName)") : f.name)
               .arg(qRound(f.size.width()))
               .arg(qRound(f.size.height()))
               .arg(f.text.left(60))
               .toStdString();
  }
  return out;
}

bool isText(const QQuickItem* item) {
  return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isTapTarget(const QQuickItem* item) {
  if (item->inherits("QQuickMouseArea") || item->inherits("QQuickAbstractButton")) return true;
  for (const QObject* child : item->children())
    if (child->inherits("QQuickTapHandler")) return true;
  return false;
}

// The item's name for the report: its own objectName, else the nearest
// named ancestor's with the class.
QString nameOf(const QQuickItem* item) {
  if (!item->objectName().isEmpty()) return item->objectName();
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
    if (!up->objectName().isEmpty())
      return up->objectName() + QStringLiteral(">") + QString::fromLatin1(item->metaObject()->className());
  return QString::fromLatin1(item->metaObject()->className());
}

// Letters that are not part of a number or an amount.
bool hasWords(const QString& text) {
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  return letter.match(text).hasMatch();
}

class Walk {
 public:
  Walk(QString where, const QSet<QString>& server, const QSet<QString>& allowed, const Translations& english)
      : m_where(std::move(where)), m_server(server), m_allowed(allowed), m_english(english) {}

  std::vector<Finding> findings;
  // Text by item path, for the comparison with English.
  QHash<QString, QString> texts;

  // The window's items, or only those of `root` (a dialog over the page).
  void run(QQuickWindow& window, QQuickItem* root = nullptr) {
    const QRectF all(QPointF(0, 0), QSizeF(window.size()));
    walk(root ? root : window.contentItem(), all, all, QString());
  }

 private:
  // `shown`: what can be seen now; `fixed`: the clips that no scroll moves.
  void walk(QQuickItem* item, QRectF shown, QRectF fixed, const QString& path) {
    if (!item->isVisible() || item->opacity() <= 0.01) return;
    const QRectF frame = WindowTestBed::frameOf(item);
    // A flickable's content scrolls: what lies beyond it, or across its
    // edge, is not cut.
    const bool scrolls = item->inherits("QQuickFlickable");
    if (item->clip() || scrolls) shown = shown.intersected(frame);
    if (item->clip() && !scrolls) fixed = fixed.intersected(frame);
    // Not even the window's edge cuts it: a swipe brings it in.
    if (scrolls) fixed = QRectF(-1e6, -1e6, 2e6, 2e6);
    const QString here = path + QLatin1Char('/') +
                         (item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                       : item->objectName());
    if (shown.isEmpty()) return;
    if (frame.intersects(shown) && frame.width() > 0.5 && frame.height() > 0.5) {
      if (isText(item)) checkText(item, frame, fixed, here);
      if (isTapTarget(item) && item->isEnabled()) checkTarget(item, frame);
    }
    const QList<QQuickItem*> children = item->childItems();
    for (int i = 0; i < children.size(); ++i)
      walk(children[i], shown, fixed, here + QLatin1Char('#') + QString::number(i));
  }

  void add(const QQuickItem* item, const QRectF& frame, const char* rule, const QString& text = {}) {
    findings.push_back({m_where, QString::fromLatin1(rule), nameOf(item), frame.size(), text});
  }

  void checkTarget(const QQuickItem* item, const QRectF& frame) {
    if (frame.width() + 0.5 < kMinTarget || frame.height() + 0.5 < kMinTarget) add(item, frame, "tap target under 40x40");
  }

  void checkText(const QQuickItem* item, const QRectF& frame, const QRectF& shown, const QString& path) {
    const QString text = item->property("text").toString().trimmed();
    if (text.isEmpty() || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return;
    const QFont font = item->property("font").value<QFont>();
    const qreal scale = item->width() > 0 ? frame.width() / item->width() : 1;
    const qreal pixels = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72) * scale;
    if (pixels + 0.01 < kMinText) add(item, frame, qPrintable(QStringLiteral("text %1 px").arg(pixels, 0, 'f', 1)), text);
    if (item->property("truncated").toBool()) add(item, frame, "text elided", text);
    else if (!shown.adjusted(-1, -1, 1, 1).contains(frame)) add(item, frame, "text cut by its parent", text);
    const std::string key = text.toStdString();
    static const QRegularExpression keyLike(QStringLiteral("^[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9]+)+$"));
    if ((!text.contains(QLatin1Char(' ')) && m_english.contains(key) && m_english.tr(key) != key) ||
        keyLike.match(text).hasMatch())
      add(item, frame, "raw translation key", text);
    texts.insert(path, text);
    m_frames.insert(path, {item, frame});
  }

 public:
  // The texts that read as they did in English.
  void compare(const QHash<QString, QString>& english) {
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      const auto en = english.constFind(it.key());
      // One character is a key's or a mark's, not a word ("a" on a keyboard, "C" to clear).
      if (en == english.cend() || *en != *it || it->size() < 2 || !hasWords(*it) || fromServer(*it)) continue;
      const auto& [item, frame] = m_frames.value(it.key());
      add(item, frame, "text as in English", *it);
    }
  }

 private:
  // A server value, or only server values, numbers and allowed names.
  bool fromServer(const QString& text) const {
    if (m_server.contains(text) || m_allowed.contains(text)) return true;
    QString rest = text;
    for (const QString& name : m_allowed) rest.remove(name);
    for (const QString& value : m_server)
      if (value.size() >= 3 && rest.contains(value)) rest.remove(value);
    // A short server word ("No" of a request) counts as a whole word only.
    QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.removeIf([&](const QString& w) { return m_server.contains(w); });
    return !hasWords(words.join(QLatin1Char(' ')));
  }

  QString m_where;
  const QSet<QString>& m_server;
  const QSet<QString>& m_allowed;
  const Translations& m_english;
  QHash<QString, std::pair<const QQuickItem*, QRectF>> m_frames;
};

struct Page {
  std::string route;
  QVariant argument;
  // A page object, made as the page is pushed (its controller is the page's).
  std::function<QVariant()> make = {};
};

// A dialog kind and its opener, started over the front end's current page;
// the task ends once the dialog is closed (with `closeWith`, none when
// invalid), as its opener's caller would see it.
struct DialogKind {
  std::string name;
  std::function<QCoro::Task<>(WindowTestBed&)> open;
  QVariant closeWith = {};
};

// The drawn entry of the dialog `id` in the window's dialog host.
QQuickItem* dialogEntry(WindowTestBed& bed, int id) {
  QQuickItem* host = bed.find(QStringLiteral("alertHost"));
  if (!host) return nullptr;
  for (QQuickItem* child : host->childItems()) {
    const QVariant dialog = child->property("dialog");
    if (dialog.isValid() && dialog.toMap().value(QStringLiteral("id")).toInt() == id) return child;
  }
  return nullptr;
}

// The dialog's card is made: its body (or alert) loaded and laid out.
bool entryLoaded(QQuickItem* entry) {
  if (!entry) return false;
  for (const char* name : {"bodyDialogCard", "alertCard"}) {
    QQuickItem* card = WindowTestBed::below(entry, QString::fromLatin1(name));
    if (!card) continue;
    QObject* item = card->property("item").value<QObject*>();
    if (item && card->width() > 0 && card->height() > 0) return true;
  }
  return false;
}

// Each page once per language, checked at both sizes.
class ReadabilityCheck {
 public:
  ReadabilityCheck(WindowTestBed& bed, QSize design, std::function<Navigator&()> nav)
      : m_bed(bed), m_design(design), m_nav(std::move(nav)), m_server(serverValues()), m_allowed(allowedSame()) {
    m_english.load(Translations::kFallbackLanguage);
  }

  std::vector<Finding> run(const std::vector<Page>& pages) {
    for (const char* language : kLanguages) {
      setLanguage(language);
      for (const Page& page : pages) check(page, language);
    }
    return m_findings;
  }

  const std::vector<Finding>& findings() const { return m_findings; }
  // The pages and dialogs opened, by the name their findings carry.
  const QSet<QString>& walked() const { return m_walked; }

  // Each dialog kind opened over the current page, once per language; only
  // the dialog's own items are walked.
  std::vector<Finding> run(const std::vector<DialogKind>& kinds) {
    for (const char* language : kLanguages) {
      setLanguage(language);
      for (const DialogKind& kind : kinds) check(kind, language);
    }
    return m_findings;
  }

 private:
  void setLanguage(const char* language) {
    m_bed.shell().context->i18n().load(QString::fromLatin1(language));
    m_allowedHere = m_allowed + keptAsInEnglish(QString::fromLatin1(language));
  }

  void check(const DialogKind& kind, const char* language) {
    // A name without spaces: the findings' keys take the first word.
    const QString name = QStringLiteral("dialog:") + QString::fromStdString(kind.name);
    DialogService& dialogs = m_bed.shell().context->dialogs();
    const int before = dialogs.topId();
    QCoro::Task<> opened = kind.open(m_bed);
    int id = -1;
    if (!m_bed.waitFor([&] {
          id = dialogs.topId();
          return id != before && entryLoaded(dialogEntry(m_bed, id));
        })) {
      m_findings.push_back({name, QStringLiteral("dialog not shown"), {}, {}, {}});
      if (dialogs.topId() != before) dialogs.answer(dialogs.topId(), {});
      return;
    }
    m_bed.settle();  // what the dialog loads as it opens
    walkSizes(name, language, [&] { return dialogEntry(m_bed, id); });
    dialogs.answer(id, kind.closeWith);
    if (!m_bed.waitFor([&] { return opened.isReady() && !dialogEntry(m_bed, id); }))
      m_findings.push_back({name, QStringLiteral("dialog not closed"), {}, {}, {}});
  }

  void check(const Page& page, const char* language) {
    const QString route = QString::fromStdString(page.route);
    Navigator& nav = m_nav();
    const bool home = nav.currentRoute() == page.route;
    if (!home && !nav.push(page.route, page.make ? page.make() : page.argument)) {
      m_findings.push_back({route, QStringLiteral("page not opened"), {}, {}, {}});
      return;
    }
    if (!m_bed.waitFor([&] { return m_bed.route() == route && !m_bed.pageMoving(); })) {
      m_findings.push_back({route, QStringLiteral("page not shown"), {}, {}, {}});
      return;
    }
    walkSizes(route, language, {});
    if (!home) {
      nav.pop();
      m_bed.waitFor([&] { return !m_bed.pageMoving() && m_bed.route() != route; });
    }
  }

  // The window (or the item `root` gives) walked at 1024x768 and at the
  // design size, each once laid out at it; the window is left at 1024x768.
  void walkSizes(const QString& name, const char* language, const std::function<QQuickItem*()>& root) {
    m_walked.insert(name);
    for (const QSize size : {kSmallWindow, m_design}) {
      m_bed.window().resize(size);
      // The platform hands the new size on through the event loop; the window
      // reports it before its content is laid out at it.
      if (!m_bed.waitFor([&] {
            return m_bed.window().size() == size && m_bed.window().contentItem()->size() == QSizeF(size);
          })) {
        m_findings.push_back({name, QStringLiteral("window not resized"), {}, QSizeF(size), {}});
        continue;
      }
      m_bed.grab();  // lays the window out at this size
      const QString where = QStringLiteral("%1 %2 %3x%4").arg(name, QString::fromLatin1(language)).arg(size.width()).arg(size.height());
      // Pictures to look at by eye, only when asked for.
      if (qEnvironmentVariableIsSet("KELTH_SCREENSHOT_DIR"))
        m_bed.shoot(QString(where).replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_')));
      QQuickItem* item = root ? root() : nullptr;
      if (root && !item) {
        m_findings.push_back({name, QStringLiteral("dialog gone"), {}, QSizeF(size), {}});
        continue;
      }
      Walk walk(where, m_server, m_allowedHere, m_english);
      walk.run(m_bed.window(), item);
      const QString key = name + QString::number(size.width());
      if (QLatin1String(language) == QLatin1String(Translations::kFallbackLanguage)) m_english_texts[key] = walk.texts;
      else walk.compare(m_english_texts.value(key));
      m_findings.insert(m_findings.end(), walk.findings.begin(), walk.findings.end());
    }
    m_bed.window().resize(kSmallWindow);
    m_bed.waitFor([&] { return m_bed.window().contentItem()->size() == QSizeF(kSmallWindow); });
  }

  WindowTestBed& m_bed;
  QSize m_design;
  std::function<Navigator&()> m_nav;
  QSet<QString> m_server;
  QSet<QString> m_allowed;
  QSet<QString> m_allowedHere;  // and the words the language keeps
  Translations m_english;
  QHash<QString, QHash<QString, QString>> m_english_texts;
  std::vector<Finding> m_findings;
  QSet<QString> m_walked;
};

void expectReadable(const QString& front, const ReadabilityCheck& check) {
  const std::vector<Finding>& findings = check.findings();
  const Verdict verdict = judge(front, findings, check.walked());
  QStringList keys;
  for (const Finding& f : verdict.fresh) keys.push_back(keyOf(front, f));
  keys.removeDuplicates();
  keys.sort();
  EXPECT_TRUE(verdict.fresh.empty()) << verdict.fresh.size() << " findings (" << verdict.tolerated
                                     << " known ones aside):\n"
                                     << report(verdict.fresh) << "their keys:\n"
                                     << keys.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(verdict.gone.isEmpty()) << "mended, to be taken off known_findings.txt:\n"
                                      << verdict.gone.join(QLatin1Char('\n')).toStdString();
}

// ---- dialogs -----------------------------------------------------------------

WindowContext& contextOf(WindowTestBed& bed) { return *bed.shell().context; }
QString textOf(WindowTestBed& bed, const char* key) { return contextOf(bed).i18n().text(key); }
BodyDialogs& bodiesOf(WindowTestBed& bed) { return contextOf(bed).bodyDialogs(); }
DialogService& alertsOf(WindowTestBed& bed) { return contextOf(bed).dialogs(); }

// The open order of table 12 in the sample store's orders, the window's
// current order.
std::shared_ptr<const Order> openSampleOrder(WindowTestBed& bed) {
  standin::seedOrderLists(bed.shell().bed.server.store(), DateTime::nowLocal());
  OrderService* orders = contextOf(bed).orderServiceProvider();
  return orders ? testing::runTask(orders->getOrderById("ol-101")) : nullptr;
}

TableDialogDeps tableDeps(WindowTestBed& bed) {
  WindowContext& c = contextOf(bed);
  TableDialogDeps d;
  d.env = c.httpEnvironment();
  d.store = c.storeData();
  d.currentOrder = c.currentOrder();
  d.orders = c.orderServiceProvider();
  d.parties = &c.partyServiceProvider();
  d.alerts = c.dialogPort();
  d.translator = c.translations();
  return d;
}

// The window's own alerts, questions and passcode entries, shared by every
// front end; each with a text its callers give.
std::vector<DialogKind> windowDialogKinds() {
  return {
      {"failedAlert", [](WindowTestBed& bed) -> QCoro::Task<> {
         alertsOf(bed).showFailedAlert(textOf(bed, "kiosk.creditCard.paymentFailed"));
         co_return;
       }},
      {"infoAlert", [](WindowTestBed& bed) -> QCoro::Task<> {
         alertsOf(bed).showInfoAlert(textOf(bed, "pos.orderHistoryPage.noOrderSelected"));
         co_return;
       }},
      {"successAlert", [](WindowTestBed& bed) -> QCoro::Task<> {
         alertsOf(bed).showSuccessAlert(textOf(bed, "cardOrderPage.tipsUpdated"));
         co_return;
       }},
      {"confirmAlert", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).confirmAlert(textOf(bed, "labels.payoutVoidConfirm"));
       }},
      {"confirmDialog", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).confirmDialog(textOf(bed, "notice"), textOf(bed, "voidOrder.content"), true);
       }},
      {"notice", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).notice(textOf(bed, "promptClearParty"));
       }},
      {"passcodeFramed", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).passcode(PasscodeDialogForm::Framed);
       }},
      {"passcodeRisingPopup", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).passcode(PasscodeDialogForm::RisingPopup);
       }},
      {"passcodeEntryOnly", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).passcode(PasscodeDialogForm::EntryOnly);
       }},
  };
}

// The staff POS's dialogs with a body, each opened by its own opener.
std::vector<DialogKind> staffPosDialogKinds() {
  std::vector<DialogKind> kinds = windowDialogKinds();
  const std::vector<DialogKind> bodies = {
      {"swipeAlert", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await openCreditCardPageSwipeAlert(bodiesOf(bed)).value;
       }},
      {"delaySend", [](WindowTestBed& bed) -> QCoro::Task<> {
         WindowContext& c = contextOf(bed);
         DelaySendDeps d;
         d.order = c.currentOrder()->value();
         const OrderLookup* lookup = &c.orderLookup();
         d.nameOf = [lookup](const OrderDetail& line) { return line.getName(*lookup); };
         d.service = &c.delaySendServiceProvider();
         d.dialogs = &bodiesOf(bed);
         d.reporter = c.dialogPort();
         co_await showDelaySend(bodiesOf(bed), std::move(d));
       }},
      {"numberInput", [](WindowTestBed& bed) -> QCoro::Task<> {
         NumberInputPopupController popup(textOf(bed, "dialog.amount"), NumberInputPopupController::typeOf("money"));
         BodyDialog d;
         d.body = QStringLiteral("Controls/popups/NumberInputPopup.qml");
         d.properties = {{"controller", QVariant::fromValue<QObject*>(&popup)}};
         co_await bodiesOf(bed).open(std::move(d));
       }},
      {"customItem", [](WindowTestBed& bed) -> QCoro::Task<> {
         CustomItemViewController view(contextOf(bed).translations().get(), "Spring Rolls", "customItem.enterItemName",
                                       std::nullopt, 12.0);
         BodyDialog d;
         d.body = QStringLiteral("Controls/popups/CustomItemView.qml");
         d.properties = {{"controller", QVariant::fromValue<QObject*>(&view)}};
         co_await bodiesOf(bed).open(std::move(d));
       }},
      {"paymentNotice", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await askNotice(bodiesOf(bed), textOf(bed, "promptClearParty"), textOf(bed, "no"), textOf(bed, "yes"), true);
       }},
      {"paymentSelection", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await askSelection(bodiesOf(bed), textOf(bed, "notice"),
                               {textOf(bed, "labels.cash"), textOf(bed, "labels.creditCard")}, true);
       }},
      {"paymentText", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await askText(bodiesOf(bed), textOf(bed, "notice"), textOf(bed, "dialog.scanSwipe"), QString(), true);
       }},
      {"paymentAmount", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await askAmount(bodiesOf(bed), textOf(bed, "dialog.amount"), true);
       }},
      {"tipAdjustCash", [](WindowTestBed& bed) -> QCoro::Task<> {
         const auto data = contextOf(bed).storeData()->cachedData();
         TipAdjustInputs inputs;
         inputs.title = textOf(bed, "cardOrderPage.tipAdjust");
         inputs.baseAmount = 42.5;
         co_await askTipAdjust(bodiesOf(bed), std::move(inputs), data ? data->tipsSetting : std::nullopt,
                               contextOf(bed).translations(), true);
       }},
      {"tipAdjustCards", [](WindowTestBed& bed) -> QCoro::Task<> {
         const auto data = contextOf(bed).storeData()->cachedData();
         TipAdjustInputs inputs;
         inputs.title = textOf(bed, "cardOrderPage.tipAdjust");
         inputs.baseAmount = 42.5;
         PaymentDetail card;
         card.paymentType = "credit";
         card.cardNumber = "1111";
         card.paidAmount = 42.5;
         card.posReferenceNumber = "ref-1";
         inputs.cardTenders = std::vector<PaymentDetail>{card};
         co_await askTipAdjust(bodiesOf(bed), std::move(inputs), data ? data->tipsSetting : std::nullopt,
                               contextOf(bed).translations(), true);
       }},
      {"paymentComplete", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await askPaymentComplete(bodiesOf(bed), 42.5, 50, textOf(bed, "labels.cash").toStdString(), 7.5, true);
       }},
      {"compReason", [](WindowTestBed& bed) -> QCoro::Task<> {
         TenderInputs inputs;
         co_await askCompReason(bodiesOf(bed), 12.5, inputs);
       }},
      {"prepTime", [](WindowTestBed& bed) -> QCoro::Task<> { co_await askPrepTime(bodiesOf(bed), 15); }},
      {"rejectOrder", [](WindowTestBed& bed) -> QCoro::Task<> {
         const auto order = contextOf(bed).currentOrder()->value();
         co_await askReject(bodiesOf(bed), order ? *order : Order{});
       }},
      {"editTime", [](WindowTestBed& bed) -> QCoro::Task<> {
         const DateTime now = DateTime::nowLocal();
         co_await askEditTime(bodiesOf(bed), now.addSeconds(1800), 15, now);
       }},
      {"quickMark", [](WindowTestBed& bed) -> QCoro::Task<> { co_await askQuickMark(bodiesOf(bed), true); }},
      {"enterName", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await enterName(bodiesOf(bed), QStringLiteral("barArea.customerName"));
       }},
      {"shareTable", [](WindowTestBed& bed) -> QCoro::Task<> {
         const auto parties = co_await contextOf(bed).partyServiceProvider().getPartiesByTableName("12");
         co_await showShareTable(bodiesOf(bed), parties, "12");
       }},
      {"assignNewStaff", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await showAssignNewStaff(bodiesOf(bed), tableDeps(bed));
       }},
      {"selectNewTable", [](WindowTestBed& bed) -> QCoro::Task<> {
         SelectNewTableArgs args;
         args.tableName = "12";
         co_await showSelectNewTable(bodiesOf(bed), tableDeps(bed), args);
       }},
  };
  kinds.insert(kinds.end(), bodies.begin(), bodies.end());
  return kinds;
}

// The kiosk's dialogs with a body, each opened by its own opener.
std::vector<DialogKind> kioskDialogKinds() {
  std::vector<DialogKind> kinds = windowDialogKinds();
  const std::vector<DialogKind> bodies = {
      {"confirm", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await kioskConfirm(*bed.kiosk(), QStringLiteral("kiosk.menu.deleteWholeOrder"), true);
       }},
      {"idleQuestion", [](WindowTestBed& bed) -> QCoro::Task<> {
         bed.kiosk()->idle().showIdle();
         co_return;
       }, QVariant(true)},
      {"qrCodeHelp", [](WindowTestBed& bed) -> QCoro::Task<> {
         BodyDialog d;
         d.body = QStringLiteral("Kiosk/QRCodePaymentHelp.qml");
         co_await alertsOf(bed).openKeyed(std::move(d));
       }},
      {"comment", [](WindowTestBed& bed) -> QCoro::Task<> {
         CommentDialogController dialog(bed.kiosk(), "d-1", QString(), [] {});
         BodyDialog d;
         d.body = QStringLiteral("Kiosk/ViewOrderPageDetailCommentDialog.qml");
         d.properties = {{"controller", QVariant::fromValue<QObject*>(&dialog)}};
         d.width = 1080;
         co_await alertsOf(bed).openKeyed(std::move(d));
       }},
      {"cashPaymentFailed", [](WindowTestBed& bed) -> QCoro::Task<> {
         // Without the order: its receipt would go to the printer.
         co_await kioskCashPaymentFailed(bed.kiosk(), nullptr);
       }},
      {"paymentFailed", [](WindowTestBed& bed) -> QCoro::Task<> {
         co_await alertsOf(bed).openKeyed(kioskPaymentFailedDialog(
             QStringLiteral("# 101"), textOf(bed, "kiosk.creditCard.proceedToCashier"),
             {kioskDialogButton(QStringLiteral("print"), textOf(bed, "kiosk.creditCard.printOrder"), 300, false),
              kioskDialogButton(QStringLiteral("retry"), textOf(bed, "kiosk.creditCard.tryAgain"), 300, true)},
             nullptr));
       }},
      {"customerName", [](WindowTestBed& bed) -> QCoro::Task<> { co_await kioskAskName(*bed.kiosk()); }},
      {"accessCode", [](WindowTestBed& bed) -> QCoro::Task<> {
         BodyDialog d;
         d.body = QStringLiteral("Kiosk/KioskAccessCodeDialog.qml");
         d.width = 800;
         co_await bodiesOf(bed).open(std::move(d));
       }},
      {"exitWarning", [](WindowTestBed& bed) -> QCoro::Task<> {
         BodyDialog d;
         d.body = QStringLiteral("Controls/ExitWarningView.qml");
         d.barrierDismissible = false;
         co_await bodiesOf(bed).open(std::move(d));
       }},
  };
  kinds.insert(kinds.end(), bodies.begin(), bodies.end());
  return kinds;
}

TEST(ReadabilityCheckStaffPos, Dialogs) {
  WindowTestBed bed;
  ASSERT_TRUE(bed.open());
  ASSERT_TRUE(openSampleOrder(bed));
  ReadabilityCheck check(bed, Scale::kStaffPosSize, [&]() -> Navigator& { return bed.shell().nav(); });
  check.run(staffPosDialogKinds());
  expectReadable(QStringLiteral("pos"), check);
}

TEST(ReadabilityCheckKiosk, Dialogs) {
  WindowTestBed bed(WindowTestBed::Front::Kiosk);
  ASSERT_TRUE(bed.open());
  ASSERT_TRUE(openSampleOrder(bed));
  ReadabilityCheck check(bed, Scale::kKioskSize, [&]() -> Navigator& { return bed.kiosk()->navigator(); });
  check.run(kioskDialogKinds());
  expectReadable(QStringLiteral("kiosk"), check);
}

// The findings not mended yet are listed in known_findings.txt; any other
// fails, and so does a listed one no longer found.
TEST(ReadabilityCheck, StaffPosPages) {
  WindowTestBed bed;
  ASSERT_TRUE(bed.open());
  const std::vector<Page> pages = {
      {"/main", {}},
      {"/help", {}},
      {"/dine-in", QVariant::fromValue(DineInArgs{})},
      {"/taking-order", QVariant::fromValue(TakingOrderParams{})},
      {"/customer-info", QVariant::fromValue(CustomerInfoArgs{})},
      {"/payment", {}},
      {"/split-check", {}},
      {"/customer", {}},
      {"/card-order-hub", {}},
      {"/card-order-gift-card", {}},
      {"/card-order-house-account", {}},
      {"/card-order-certificate", {}},
      {"/cc-transaction", {}},
      {"/online-order", QVariant::fromValue(OptionalIdArg{})},
      {"/dtw", {}},
      {"/payout", {}},
      {"/terminal", {}},
      {"/summary", {}},
      {"/closeout", {}},
  };
  ReadabilityCheck check(bed, Scale::kStaffPosSize, [&]() -> Navigator& { return bed.shell().nav(); });
  check.run(pages);
  expectReadable(QStringLiteral("pos"), check);
}

TEST(ReadabilityCheckKiosk, Pages) {
  WindowTestBed bed(WindowTestBed::Front::Kiosk);
  ASSERT_TRUE(bed.open());
  const std::vector<Page> pages = {
      {"/start-order", {}},
      {"/stay-togo", {}},
      {"/menu", {}},
      {"/vieworder", {}},
      {"/tracking-number", {}},
      {"/payment", {}},
      {"/creditcard", {}},
      {"/qrcodePay", {}},
      {"/signature", {}},
      {"/receipt", {}},
      {"/order-complete", {}},
      {"/cash-complete", {}},
  };
  ReadabilityCheck check(bed, Scale::kKioskSize, [&]() -> Navigator& { return bed.kiosk()->navigator(); });
  check.run(pages);
  expectReadable(QStringLiteral("kiosk"), check);
}

TEST(ReadabilityCheckTablet, Pages) {
  WindowTestBed bed(WindowTestBed::Front::Tablet);
  ASSERT_TRUE(bed.open());
  // The cart and the signature page read the window's current order.
  ASSERT_TRUE(openSampleOrder(bed));
  tablet::TabletShell& shell = *bed.tablet();
  const std::vector<Page> pages = {
      {"/start-order", {}}, {"/stay-togo", {}},   {"/menu", {}},       {"/payment", {}},
      {"/tracking-number", {}}, {"/creditcard", {}}, {"/receipt", {}}, {"/receiptemail", {}},
      {"/receipttext", {}},
      {"/vieworder", {}, [&] { return QVariant::fromValue(tablet::viewOrderPage(shell, QStringLiteral("cart"))); }},
      {"/signature", {}, [&] { return QVariant::fromValue(tablet::signaturePage(shell, 2.0)); }},
      {"/member-join", {}, [&] {
         return QVariant::fromValue(tablet::MemberJoinCreateController::page(shell, QStringLiteral("to go")));
       }},
  };
  ReadabilityCheck check(bed, Scale::kStaffPosSize, [&]() -> Navigator& { return bed.tablet()->navigator(); });
  check.run(pages);
  expectReadable(QStringLiteral("tablet"), check);
}

TEST(ReadabilityCheckHandheld, Pages) {
  WindowTestBed bed(WindowTestBed::Front::Handheld);
  ASSERT_TRUE(bed.open());
  // The order-taking, payment and split pages work on table 12's open order.
  const auto order = openSampleOrder(bed);
  ASSERT_TRUE(order);
  handheld::HandheldShell& shell = *bed.handheld();
  handheld::TakingOrderArgs taking;
  taking.order = order;
  const std::vector<Page> pages = {
      {"/passcode", {}}, {"/main", {}}, {"/orders", {}}, {"/summary", {}}, {"/terminal", {}}, {"/dine-in", {}},
      {"/takingOrder", {}, [&] { return QVariant::fromValue(handheld::takingOrderPage(shell, taking)); }},
      {"/payment", {}},
      {"/split-check", {}, [&] { return QVariant::fromValue(handheld::splitCheckPage(shell, order)); }},
  };
  ReadabilityCheck check(bed, Scale::kHandheldSize, [&]() -> Navigator& { return bed.handheld()->navigator(); });
  check.run(pages);
  expectReadable(QStringLiteral("handheld"), check);
}

}  // namespace
}  // namespace kelth
