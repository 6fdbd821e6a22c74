#pragma once

// The address block of the customer form: its own working list of the
// customer's addresses (position 0 the default), written back into the
// working customer one second after the last change and never when empty;
// add, remove, move, the field edits of each card under a key of their own,
// the geocoding of the last card changed (one shared wait) and the map.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "services/map/map_service.h"
#include "ui/pos/customer_page/customer_page_deps.h"

namespace kelth {

class AddressMapController;
class CustomerFormController;
struct CustomerAddress;

class CustomerAddressBlock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the customer form")
  Q_PROPERTY(QVariantList addresses READ addresses NOTIFY listChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using Addresses = std::vector<std::shared_ptr<CustomerAddress>>;
  CustomerAddressBlock(const CustomerPageDeps& deps, Debouncer& debouncer, CustomerFormController& form,
                       QObject* parent = nullptr);
  ~CustomerAddressBlock() override;

  static constexpr int kWriteBackMs = 1000;
  static constexpr int kGeocodingMs = 1000;

  void setMap(AddressMapController* map) { m_map = map; }

  QVariantList addresses() const;
  int count() const { return int(m_list.size()); }
  const Addresses& list() const { return m_list; }

  // The list anew from the working customer (another customer).
  void resetFromCustomer();
  // The pending write-back now.
  void flushWriteBack();

  Q_INVOKABLE void onAddAddress();
  Q_INVOKABLE void onRemoveAddress(int position);
  // "up" or "down".
  Q_INVOKABLE void onMoveCard(int position, const QString& direction);
  Q_INVOKABLE void onOpenMap(int position);
  // A card input's edit: waits under the field's own key of that card.
  Q_INVOKABLE void edit(int position, const QString& field, const QString& text);

  void onStreetChange(int position, const QString& text);
  void onAddress2Change(int position, const QString& text);
  void onOrganizationChange(int position, const QString& text);
  void onCityChange(int position, const QString& text);
  void onStateChange(int position, const QString& text);
  void onZipCodeChange(int position, const QString& text);

  // None when the request failed.
  QCoro::Task<std::optional<std::vector<GeocodingResult>>> getGeocodingResult(std::shared_ptr<CustomerAddress> address);
  QCoro::Task<void> openMap(int position);
  // Once staff said yes.
  QCoro::Task<void> removeAddress(int position);

 Q_SIGNALS:
  void listChanged();
  void countChanged();

 private:
  void putList(Addresses list);
  void writeBack();
  void changeField(int position, const QString& field, const QString& text);
  void scheduleGeocoding();
  QCoro::Task<void> geocode(std::size_t position, int generation);
  void show(Addresses list);

  const CustomerPageDeps& m_deps;
  Debouncer& m_debouncer;
  CustomerFormController& m_form;
  AddressMapController* m_map = nullptr;
  Addresses m_list;
  // What each card showed last, to find the cards whose address changed.
  std::vector<Json> m_drawn;
  // The working customer holds this very list (after a write-back), so
  // coordinates written into it reach the customer too.
  bool m_shared = false;
  bool m_writeBackPending = false;
};

}  // namespace kelth
