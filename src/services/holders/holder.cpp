/*
 * Gives holders their developer-log output and the conversion from JSON to the values QML reads.
 * Objects and arrays are converted recursively, and a QVariantMap sorts by key, so an object's
 * original member order is not kept.
 */
#include "services/holders/holder.h"

#include <QDebug>
#include <QVariantList>
#include <QVariantMap>

namespace kelth {

void writeDeveloperLog(const DeveloperLog& log, const std::string& line) {
  if (log)
    log(line);
  else
    qInfo().noquote() << QString::fromStdString(line);
}

QVariant jsonToQml(const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: {
      QVariantMap map;
      for (auto it = json.begin(); it != json.end(); ++it) map.insert(QString::fromStdString(it.key()), jsonToQml(it.value()));
      return map;
    }
    case Json::value_t::array: {
      QVariantList list;
      for (const auto& e : json) list.push_back(jsonToQml(e));
      return list;
    }
    case Json::value_t::string: return QString::fromStdString(json.get_ref<const std::string&>());
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return qlonglong(json.get<std::int64_t>());
    // Kept apart from signed numbers: 18446744073709551615 would become -1 as a qlonglong.
    case Json::value_t::number_unsigned: return qulonglong(json.get<std::uint64_t>());
    case Json::value_t::number_float: return json.get<double>();
    // Null ends here too, and gives QML an invalid value.
    default: return QVariant();
  }
}

}  // namespace kelth
