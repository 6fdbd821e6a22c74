// Every page of the staff POS and of the kiosk in the real window, in each
// language, at 1024x768 and at the front end's design size: the visible
// items are walked and each text that cannot be read, each target a finger
// cannot hit, each text cut off, each text left in English and each raw
// translation key is reported with its page, objectName and size.
// A new page joins by one line in its front end's list below; what is not
// mended yet is listed in known_findings.txt, a list that only shrinks.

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
#include "standin/local_store.h"
#include "standin/sample_store_data.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/taking_order/taking_order_params.h"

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

Verdict judge(const QString& front, const std::vector<Finding>& findings) {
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
    if (key.startsWith(front + QLatin1Char(' ')) && !seen.contains(key)) verdict.gone.push_back(key);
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

  void run(QQuickWindow& window) {
    const QRectF all(QPointF(0, 0), QSizeF(window.size()));
    walk(window.contentItem(), all, all, QString());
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
      if (en == english.cend() || *en != *it || !hasWords(*it) || fromServer(*it)) continue;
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
    return !hasWords(rest);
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
};

// Each page once per language, checked at both sizes.
class ReadabilityCheck {
 public:
  ReadabilityCheck(WindowTestBed& bed, QSize design, std::function<Navigator&()> nav)
      : m_bed(bed), m_design(design), m_nav(std::move(nav)), m_server(serverValues()), m_allowed(allowedSame()) {
    m_english.load(Translations::kFallbackLanguage);
  }

  std::vector<Finding> run(const std::vector<Page>& pages) {
    for (const char* language : kLanguages) {
      m_bed.shell().context->i18n().load(QString::fromLatin1(language));
      m_allowedHere = m_allowed + keptAsInEnglish(QString::fromLatin1(language));
      for (const Page& page : pages) check(page, language);
    }
    return m_findings;
  }

 private:
  void check(const Page& page, const char* language) {
    const QString route = QString::fromStdString(page.route);
    Navigator& nav = m_nav();
    const bool home = nav.currentRoute() == page.route;
    if (!home && !nav.push(page.route, page.argument)) {
      m_findings.push_back({route, QStringLiteral("page not opened"), {}, {}, {}});
      return;
    }
    if (!m_bed.waitFor([&] { return m_bed.route() == route && !m_bed.pageMoving(); })) {
      m_findings.push_back({route, QStringLiteral("page not shown"), {}, {}, {}});
      return;
    }
    for (const QSize size : {kSmallWindow, m_design}) {
      m_bed.window().resize(size);
      // The platform hands the new size on through the event loop; the window
      // reports it before its content is laid out at it.
      if (!m_bed.waitFor([&] {
            return m_bed.window().size() == size && m_bed.window().contentItem()->size() == QSizeF(size);
          })) {
        m_findings.push_back({route, QStringLiteral("window not resized"), {}, QSizeF(size), {}});
        continue;
      }
      m_bed.grab();  // lays the window out at this size
      const QString where = QStringLiteral("%1 %2 %3x%4").arg(route, QString::fromLatin1(language)).arg(size.width()).arg(size.height());
      // Pictures to look at by eye, only when asked for.
      if (qEnvironmentVariableIsSet("KELTH_SCREENSHOT_DIR"))
        m_bed.shoot(QString(where).replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_')));
      Walk walk(where, m_server, m_allowedHere, m_english);
      walk.run(m_bed.window());
      const QString key = route + QString::number(size.width());
      if (QLatin1String(language) == QLatin1String(Translations::kFallbackLanguage)) m_english_texts[key] = walk.texts;
      else walk.compare(m_english_texts.value(key));
      m_findings.insert(m_findings.end(), walk.findings.begin(), walk.findings.end());
    }
    m_bed.window().resize(kSmallWindow);
    m_bed.waitFor([&] { return m_bed.window().contentItem()->size() == QSizeF(kSmallWindow); });
    if (!home) {
      nav.pop();
      m_bed.waitFor([&] { return !m_bed.pageMoving() && m_bed.route() != route; });
    }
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
};

void expectReadable(const QString& front, const std::vector<Finding>& findings) {
  const Verdict verdict = judge(front, findings);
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
  expectReadable(QStringLiteral("pos"), check.run(pages));
}

TEST(ReadabilityCheck, KioskPages) {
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
  expectReadable(QStringLiteral("kiosk"), check.run(pages));
}

TEST(ReadabilityCheck, TabletPages) {
  WindowTestBed bed(WindowTestBed::Front::Tablet);
  ASSERT_TRUE(bed.open());
  const std::vector<Page> pages = {
      {"/start-order", {}}, {"/stay-togo", {}},   {"/menu", {}},       {"/payment", {}},
      {"/tracking-number", {}}, {"/creditcard", {}}, {"/receipt", {}}, {"/receiptemail", {}},
      {"/receipttext", {}},
  };
  ReadabilityCheck check(bed, Scale::kStaffPosSize, [&]() -> Navigator& { return bed.tablet()->navigator(); });
  expectReadable(QStringLiteral("tablet"), check.run(pages));
}

TEST(ReadabilityCheck, HandheldPages) {
  WindowTestBed bed(WindowTestBed::Front::Handheld);
  ASSERT_TRUE(bed.open());
  const std::vector<Page> pages = {
      {"/passcode", {}}, {"/main", {}}, {"/orders", {}}, {"/summary", {}}, {"/terminal", {}}, {"/dine-in", {}},
  };
  ReadabilityCheck check(bed, Scale::kHandheldSize, [&]() -> Navigator& { return bed.handheld()->navigator(); });
  const std::vector<Finding> findings = check.run(pages);
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << report(findings);
}

}  // namespace
}  // namespace kelth
