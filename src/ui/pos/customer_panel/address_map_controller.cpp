#include "ui/pos/customer_panel/address_map_controller.h"

#include <optional>

#include "core/settings/local_storage.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "ui/controls/web_page.h"

namespace kelth {

AddressMapController::AddressMapController(AddressMapDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  if (m_deps.holders) {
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
      b.reset();
    }
  }
  const MapService maps(m_deps.env, m_deps.map);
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
  if (!m_mapPage) {
    WebPageOptions options;
    options.javaScript = true;  // the map site draws with script
    options.keepTo = QUrl(QString::fromStdString(m_deps.map.site));
    m_mapPage = m_deps.web->makePage(options);
    if (!m_mapPage) return;  // the spinner stays
  }
  if (!m_mapInitialised) {
    m_mapPage->initialise();
    m_mapInitialised = true;
  }
  m_mapPage->load(QUrl(mapUrl()));
  m_mapLoading = false;
}

void AddressMapController::setTravelMode(const QString& mode) {
  if (mode != "driving" && mode != "bicycling" && mode != "walking") return;
  if (mode == m_travelMode) return;
  m_travelMode = mode;
  loadMap();
  Q_EMIT mapChanged();
}

void AddressMapController::cancelMap() {
  if (m_deps.holders) m_deps.holders->customerAddressMap.resetCustomerAddressMap();
  loadMap();
  Q_EMIT mapChanged();
}

}  // namespace kelth
