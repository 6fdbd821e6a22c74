/*
 * Turns the display window's two start arguments into a CustomerDisplayStart. The window id and
 * the JSON object are required to be well formed, while a theme or image list of the wrong type is
 * ignored.
 */
#include "app/customer_display_start.h"

#include "core/record.h"

namespace kelth {

std::optional<CustomerDisplayStart> parseCustomerDisplayStart(const QStringList& arguments, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<CustomerDisplayStart> {
    if (error) *error = why;
    return std::nullopt;
  };
  CustomerDisplayStart start;
  bool ok = false;
  start.windowId = arguments.value(0).toLongLong(&ok);
  if (!ok) return fail("window id is not a whole number: " + arguments.value(0));
  const std::string text = arguments.value(1).toStdString();
  // Text that does not parse becomes null, so the object check below rejects it along with arrays
  // and numbers.
  const Json args = text.empty() ? Json::object() : parseJsonText(text).value_or(nullptr);
  if (!args.is_object()) return fail("start data is not a JSON object");
  if (auto it = args.find("theme"); it != args.end() && it->is_string()) {
    start.theme = QString::fromStdString(it->get<std::string>());
  }
  if (auto it = args.find("adImages"); it != args.end() && it->is_array()) {
    for (const Json& url : *it) {
      // Entries that are not strings are skipped: ["a.png", 5] yields one image.
      if (url.is_string()) start.adImages << QString::fromStdString(url.get<std::string>());
    }
  }
  return start;
}

}  // namespace kelth
