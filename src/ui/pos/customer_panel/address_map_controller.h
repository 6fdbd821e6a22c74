#pragma once

// The address map of the customer screens (the panel of an order and the
// customer page): follows the window's map holder, loads the map site's
// directions link (or its search link without a point) into a web page of
// the shell's host kept to the map site, and closes by resetting the holder.
// Without a web host the link is shown as text.

#include <QObject>
#include <QString>

#include <QCoroTask>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/wire/customer_address_map_dto.h"
#include "services/map/map_service.h"

namespace kelth {

class LocalStorage;
class StoreData;
class WebPage;
class WebPageHost;
struct Holders;

// The geocoding of an address text with the store data's map key; none when
// the request failed, which is logged without its query (the key travels there).
QCoro::Task<std::optional<std::vector<GeocodingResult>>> geocodeAddress(MapService maps,
                                                                        std::shared_ptr<const StoreData> store,
                                                                        std::string address);

// What opens the map: the first result's place, or the map without a pin.
CustomerAddressMapDto mapOfFirstResult(const std::optional<std::vector<GeocodingResult>>& results);

struct AddressMapDeps {
  HttpEnvironmentPtr env;
  MapHosts map;
  std::shared_ptr<LocalStorage> storage;  // the stored branch: the map's origin
  Holders* holders = nullptr;
  WebPageHost* web = nullptr;
};

class AddressMapController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mapOpen READ mapOpen NOTIFY mapChanged)
  Q_PROPERTY(bool mapLoading READ mapLoading NOTIFY mapChanged)
  Q_PROPERTY(bool mapHasPosition READ mapHasPosition NOTIFY mapChanged)
  Q_PROPERTY(QString mapUrl READ mapUrl NOTIFY mapChanged)
  Q_PROPERTY(QString travelMode READ travelMode NOTIFY mapChanged)
  Q_PROPERTY(QObject* mapPage READ mapPage NOTIFY mapChanged)
  Q_PROPERTY(QUrl mapView READ mapView NOTIFY mapChanged)
  Q_PROPERTY(bool mapUnavailable READ mapUnavailable NOTIFY mapChanged)

 public:
  explicit AddressMapController(AddressMapDeps deps, QObject* parent = nullptr);
  // A closed map (what QML makes without a screen).
  explicit AddressMapController(QObject* parent = nullptr);
  ~AddressMapController() override;

  bool mapOpen() const;
  bool mapLoading() const { return m_mapLoading; }
  // The window has a web view but cannot show web pages: the link as text.
  bool mapUnavailable() const { return m_mapUnavailable; }
  bool mapHasPosition() const;
  QString mapUrl() const;
  QString travelMode() const { return m_travelMode; }
  QObject* mapPage() const;
  QUrl mapView() const;
  // The map link of the holder's value.
  std::string googleMapUrl() const;

  // The map opened (again) at the holder's point: driving first.
  void opened();
  Q_INVOKABLE void setTravelMode(const QString& mode);
  Q_INVOKABLE void cancelMap();

 Q_SIGNALS:
  void mapChanged();

 private:
  void loadMap();

  AddressMapDeps m_deps;
  bool m_mapLoading = true;
  bool m_mapUnavailable = false;
  QString m_travelMode = QStringLiteral("driving");
  std::unique_ptr<WebPage> m_mapPage;
  bool m_mapInitialised = false;
};

}  // namespace kelth
