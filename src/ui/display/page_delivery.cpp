#include "ui/display/page_delivery.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "core/record.h"
#include "core/theme/theme_utils.h"

namespace kelth::display {

namespace {

// What QML hands over: a script's list or map arrives wrapped as a script value.
QVariant plainValue(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant();
  return value;
}

}  // namespace

std::optional<QJsonObject> deliveredMap(const QVariant& delivered) {
  const QVariant value = plainValue(delivered);
  switch (value.typeId()) {
    case QMetaType::QVariantMap:
      return QJsonObject::fromVariantMap(value.toMap());
    case QMetaType::QVariantHash:
      return QJsonObject::fromVariantHash(value.toHash());
    case QMetaType::QJsonObject:
      return value.toJsonObject();
    default:
      return std::nullopt;
  }
}

QString deliveredText(const QVariant& element) {
  const QJsonValue v = QJsonValue::fromVariant(element);
  if (v.isString()) return v.toString();
  // A scalar is written as the one element of an array, brackets dropped.
  const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(text.mid(1, text.size() - 2));
}

ThemeData pageTheme(const std::optional<std::string>& themeColor) {
  // The display holds no store data, so an absent colour is the default theme.
  return ThemeUtils::posTheme(themeColor, ThemeUtils::fontFamilyFor(1, std::nullopt));
}

RecordDelivery::RecordDelivery(QObject* parent) : QObject(parent), m_theme(pageTheme(std::nullopt)) {}

void RecordDelivery::setKeepLoaded(bool keep) {
  if (keep == m_keepLoaded) return;
  m_keepLoaded = keep;
  Q_EMIT keepLoadedChanged();
}

QColor RecordDelivery::tertiary() const {
  const ColorScheme& s = m_theme.colorScheme;
  return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

void RecordDelivery::setLoaded(bool loaded) {
  if (loaded == m_loaded) return;
  m_loaded = loaded;
  Q_EMIT loadedChanged();
}

void RecordDelivery::deliver(const QVariant& value) {
  if (!m_keepLoaded) setLoaded(false);
  const std::optional<QJsonObject> map = deliveredMap(value);
  if (!map) return;
  // The map's own JSON text, read again, holds plain JSON values only.
  const QJsonObject normalised = QJsonDocument::fromJson(QJsonDocument(*map).toJson(QJsonDocument::Compact)).object();
  if (!readRecord(normalised)) return;
  m_theme = pageTheme(themeColor());
  Q_EMIT themeChanged();
  Q_EMIT recordChanged();
  setLoaded(true);
}

SecondaryScreenDataDelivery::SecondaryScreenDataDelivery(QObject* parent) : RecordDelivery(parent) {}

SecondaryScreenData SecondaryScreenDataDelivery::pageDefaults() {
  SecondaryScreenData d;
  d.hasSecondaryScreen = true;
  d.requestCancelPayment = false;
  return d;
}

QStringList SecondaryScreenDataDelivery::adImageUrls() const {
  QStringList out;
  for (const std::string& url : m_record.adImageUrls) out << QString::fromStdString(url);
  return out;
}

bool SecondaryScreenDataDelivery::readRecord(const QJsonObject& object) {
  try {
    m_record = fromJsonText<SecondaryScreenData>(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
    return true;
  } catch (const std::exception&) {
    // A field of the wrong kind: the record stays as it was.
    return false;
  }
}

AdListDelivery::AdListDelivery(QObject* parent) : QObject(parent) {}

void AdListDelivery::deliver(const QVariant& delivered) {
  const QVariant value = plainValue(delivered);
  if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList &&
      value.typeId() != QMetaType::QJsonArray)
    return;
  QStringList urls;
  for (const QVariant& element : value.toList()) urls << deliveredText(element);
  m_urls = urls;
  Q_EMIT urlsChanged();
}

}  // namespace kelth::display
