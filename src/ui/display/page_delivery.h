#pragma once

// How a presentation-display page takes what the staff side hands it: one
// value per delivery, a list or a map of JSON values.
//
// A record page (swipeCard, order, and the later pages with their own
// record) takes a map: it clears its loaded flag first (unless it keeps it,
// as the order page does), drops anything that is not a map, normalises the
// map through JSON text, reads its record (a field of the wrong kind leaves
// the previous record and the flag as they are), takes the theme of the
// record's colour and is loaded. The advertising page takes a list: each
// element's text form (a number its JSON text) becomes one picture URL.

#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

#include "core/theme/theme_data.h"
#include "records/wire/secondary_screen_data.h"

namespace kelth::display {

// The delivered value as a JSON object; none when it is not a map.
std::optional<QJsonObject> deliveredMap(const QVariant& value);
// The text form of one delivered list element.
QString deliveredText(const QVariant& element);
// The POS theme of a colour text (the default for none or an unknown one).
ThemeData pageTheme(const std::optional<std::string>& themeColor);

// The loaded flag and the theme of a page that takes a map delivery.
class RecordDelivery : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(bool keepLoaded READ keepLoaded WRITE setKeepLoaded NOTIFY keepLoadedChanged)
  Q_PROPERTY(QColor primary READ primary NOTIFY themeChanged)
  Q_PROPERTY(QColor primaryLight READ primaryLight NOTIFY themeChanged)
  Q_PROPERTY(QColor primaryDark READ primaryDark NOTIFY themeChanged)
  Q_PROPERTY(QColor tertiary READ tertiary NOTIFY themeChanged)
  Q_PROPERTY(QColor textSelection READ textSelection NOTIFY themeChanged)

 public:
  explicit RecordDelivery(QObject* parent = nullptr);

  // One delivery, handled at once.
  Q_INVOKABLE void deliver(const QVariant& value);

  bool loaded() const { return m_loaded; }
  bool keepLoaded() const { return m_keepLoaded; }
  void setKeepLoaded(bool keep);
  const ThemeData& theme() const { return m_theme; }
  QColor primary() const { return m_theme.primaryColor; }
  QColor primaryLight() const { return m_theme.primaryColorLight; }
  QColor primaryDark() const { return m_theme.primaryColorDark; }
  // The secondary colour where the theme has no tertiary one.
  QColor tertiary() const;
  QColor textSelection() const { return m_theme.textSelection.selectionColor; }

 Q_SIGNALS:
  void loadedChanged();
  void keepLoadedChanged();
  void themeChanged();
  void recordChanged();

 protected:
  // Reads the page's record from the object; false (and no change) when a
  // field does not fit.
  virtual bool readRecord(const QJsonObject& object) {
    (void)object;
    return false;
  }
  virtual std::optional<std::string> themeColor() const { return std::nullopt; }

 private:
  void setLoaded(bool loaded);

  bool m_loaded = false;
  bool m_keepLoaded = false;
  ThemeData m_theme;
};

// The pages whose record is SecondaryScreenData (swipeCard, order).
class SecondaryScreenDataDelivery : public RecordDelivery {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList adImageUrls READ adImageUrls NOTIFY recordChanged)
  Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY recordChanged)

 public:
  explicit SecondaryScreenDataDelivery(QObject* parent = nullptr);

  // Starts from the record's page defaults.
  static SecondaryScreenData pageDefaults();

  const SecondaryScreenData& record() const { return m_record; }
  QStringList adImageUrls() const;
  bool hasOrder() const { return m_record.order != nullptr; }

 protected:
  bool readRecord(const QJsonObject& object) override;
  std::optional<std::string> themeColor() const override { return m_record.themeColor; }

 private:
  SecondaryScreenData m_record = pageDefaults();
};

// The advertising page's list delivery.
class AdListDelivery : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)

 public:
  explicit AdListDelivery(QObject* parent = nullptr);

  // A list replaces the URLs; any other value is ignored.
  Q_INVOKABLE void deliver(const QVariant& value);
  QStringList urls() const { return m_urls; }

 Q_SIGNALS:
  void urlsChanged();

 private:
  QStringList m_urls;
};

}  // namespace kelth::display
