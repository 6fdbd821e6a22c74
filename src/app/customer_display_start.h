#pragma once

// The start arguments of the customer-display window: [window id, JSON text].

#include <QString>
#include <QStringList>

#include <optional>

namespace kelth {

struct CustomerDisplayStart {
  qint64 windowId = 0;
  QString theme;          // colour text; empty for the default theme
  QStringList adImages;   // advertising image URLs
};

// None (with `error` set) when the first argument is not a whole number or
// the JSON text is not an object; an empty JSON text counts as {}.
std::optional<CustomerDisplayStart> parseCustomerDisplayStart(const QStringList& arguments, QString* error = nullptr);

}  // namespace kelth
