/*
 * Turns an address into a map point and shows that point in a web page. Geocoding yields results
 * or nothing, and the first result becomes the value put in the map holder. The controller keeps
 * no point of its own: it reads the holder whenever it is asked, and a change there, a new travel
 * mode or a cancel runs the same load step. That step makes the page on first need, initialises it
 * once and then loads the current link into it.
 */
#include "ui/pos/customer_panel/address_map_controller.h"

#include <QLoggingCategory>

#include <optional>

#include "core/http/request_error.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "ui/controls/web_page.h"

Q_LOGGING_CATEGORY(lcAddressMap, "kelth.customer")

namespace kelth {

QCoro::Task<std::optional<std::vector<GeocodingResult>>> geocodeAddress(MapService maps,
                                                                        std::shared_ptr<const StoreData> store,
                                                                        std::string address) {
  const auto data = store ? store->cachedData() : nullptr;
  // Without store data or a stored key the request still goes out, with an empty key.
  const std::string key = data ? data->googleMapKey.value_or("") : "";
  try {
    std::vector<GeocodingResult> results = co_await maps.geocode(address, key);
    co_return std::optional<std::vector<GeocodingResult>>(std::move(results));
  } catch (const RequestError& e) {
    // A status error is logged by its number alone; other errors have the queries cut from their
    // text first.
    qCWarning(lcAddressMap).noquote()
        << "geocoding failed:"
        << QString::fromStdString(e.kind() == RequestError::Kind::Status ? "status " + std::to_string(e.statusCode())
                                                                          : MapService::withoutQueries(e.description()));
  } catch (const std::exception& e) {
    qCWarning(lcAddressMap).noquote() << "geocoding failed:" << QString::fromStdString(MapService::withoutQueries(e.what()));
  }
  co_return std::nullopt;
}

CustomerAddressMapDto mapOfFirstResult(const std::optional<std::vector<GeocodingResult>>& results) {
  CustomerAddressMapDto dto;
  // The map opens even when geocoding failed or found nothing; then the position stays unset and
  // the link becomes a search.
  dto.toggleMap = true;
  if (results && !results->empty()) {
    dto.lat = results->front().lat;
    dto.lng = results->front().lng;
  }
  return dto;
}

AddressMapController::AddressMapController(AddressMapDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  if (m_deps.holders) {
    // Loading comes before the signal, so that bindings read the page and the loading flag as the
    // load left them.
    connect(&m_deps.holders->customerAddressMap, &Holder::changed, this, [this] {
      loadMap();
      Q_EMIT mapChanged();
    });
  }
}

AddressMapController::AddressMapController(QObject* parent) : AddressMapController(AddressMapDeps{}, parent) {}

AddressMapController::~AddressMapController() = default;

bool AddressMapController::mapOpen() const {
  return m_deps.holders && m_deps.holders->customerAddressMap.value().toggleMap;
}

bool AddressMapController::mapHasPosition() const {
  return m_deps.holders && m_deps.holders->customerAddressMap.value().hasPosition();
}

std::string AddressMapController::googleMapUrl() const {
  const CustomerAddressMapDto dto = m_deps.holders ? m_deps.holders->customerAddressMap.value() : CustomerAddressMapDto{};
  std::optional<Branch> b;
  if (m_deps.storage) {
    try {
      b = StoredRecords(*m_deps.storage).branch();
    } catch (const std::exception&) {
      // A branch that cannot be read counts as none: directions then start from 0, 0 and the
      // search text is empty.
      b.reset();
    }
  }
  const MapService maps(m_deps.env, m_deps.map);
  // Directions need both coordinates; with just one the search link is used.
  if (dto.lat && dto.lng) {
    return maps.directionsUrl(b ? b->latitude.value_or(0.0) : 0.0, b ? b->longitude.value_or(0.0) : 0.0, *dto.lat,
                              *dto.lng, m_travelMode.toStdString());
  }
  return maps.searchUrl(b ? b->name.value_or("") : "");
}

QString AddressMapController::mapUrl() const { return QString::fromStdString(googleMapUrl()); }

QObject* AddressMapController::mapPage() const { return m_mapPage.get(); }

QUrl AddressMapController::mapView() const { return m_mapPage ? m_mapPage->view() : QUrl(); }

void AddressMapController::opened() {
  // The mode is part of the link, so it has to be set before the load.
  m_travelMode = QStringLiteral("driving");
  loadMap();
  Q_EMIT mapChanged();
}

void AddressMapController::loadMap() {
  if (!mapOpen()) {
    // A map opened anew starts with driving and loads again.
    m_mapLoading = true;
    m_travelMode = QStringLiteral("driving");
    return;
  }
  if (!m_deps.web || m_deps.map.site.empty()) {
    m_mapLoading = false;  // no web view (or no map site) here: the link is shown as text
    return;
  }
  // The page is kept across closing and reopening, so later loads reuse it and its options.
  if (!m_mapPage) {
    WebPageOptions options;
    options.javaScript = true;  // the map site draws with script
    options.keepTo = QUrl(QString::fromStdString(m_deps.map.site));
    m_mapPage = m_deps.web->makePage(options);
    // A host that returns no page marks the map as unavailable, and the flag is not cleared
    // afterwards.
    if (!m_mapPage) {
      m_mapUnavailable = true;
      m_mapLoading = false;
      return;
    }
  }
  if (!m_mapInitialised) {
    m_mapPage->initialise();
    m_mapInitialised = true;
  }
  m_mapPage->load(QUrl(mapUrl()));
  m_mapLoading = false;
}

void AddressMapController::setTravelMode(const QString& mode) {
  // Modes other than these three are ignored, which keeps unknown text out of the link; choosing
  // the current mode does not reload the page.
  if (mode != "driving" && mode != "bicycling" && mode != "walking") return;
  if (mode == m_travelMode) return;
  m_travelMode = mode;
  loadMap();
  Q_EMIT mapChanged();
}

void AddressMapController::cancelMap() {
  if (m_deps.holders) m_deps.holders->customerAddressMap.resetCustomerAddressMap();
  // The holder is reset first so that this call finds the map closed and puts the travel mode and
  // loading flag back to their starting values.
  loadMap();
  Q_EMIT mapChanged();
}

}  // namespace kelth
