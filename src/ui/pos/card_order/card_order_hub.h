#pragma once

// The card-order hub ("/card-order-hub"): one button per card-order kind the
// signed-in member may sell, or the no-permission text when none.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

#include "records/org/staff.h"

namespace kelth {

class CardOrderPageHubController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  // Each {labelKey, glyph, route}, in the hub's order.
  Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)
  Q_PROPERTY(bool noPermission READ noPermission CONSTANT)

 public:
  CardOrderPageHubController(std::optional<Staff> signedIn, std::function<void(const std::string&)> push,
                             QObject* parent = nullptr);

  QVariantList buttons() const { return m_buttons; }
  bool noPermission() const { return m_buttons.isEmpty(); }
  // The routes of the buttons shown, in their order.
  QStringList routes() const;

  Q_INVOKABLE void open(const QString& route);

 private:
  QVariantList m_buttons;
  std::function<void(const std::string&)> m_push;
};

}  // namespace kelth
