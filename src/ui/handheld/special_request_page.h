#pragma once

// The handheld's special request page, a sheet over the order-taking page:
// the first selected line's requests (a tap chooses one, a second tap lets
// it go), the chosen one's quantity bar, and the prefix, group and request
// item grids; a request item adds the chosen prefix with that item. Every
// change goes to the first selected line only; the rows are the server's
// answer. A request added here is chosen as soon as the answer shows it.
// Without a group or a selected line the grids are empty and nothing is sent.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/catalog/modifier_group.h"
#include "records/catalog/special_request_prefix.h"
#include "records/order/order_special_request.h"
#include "ui/controls/body_dialogs.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
class FutureAction;
struct OrderDetail;
}  // namespace kelth

namespace kelth::handheld {

class HandheldOrderDialogs;

// A group's "#RRGGBB" as an opaque colour; invalid for none or an unreadable text.
QColor groupColor(const std::optional<std::string>& color);

class SpecialRequestPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldSpecialRequestController)
  QML_UNCREATABLE("made by the action panel's special-request road")
  // Each {text, chosen}
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(bool hasChosen READ hasChosen NOTIFY changed)
  Q_PROPERTY(int quantity READ quantity NOTIFY changed)
  // Each {name, chosen}; groups also {color} (invalid: the theme's primary)
  Q_PROPERTY(QVariantList prefixes READ prefixes NOTIFY changed)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
  // Each {name, highlighted}
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  // `dialogs`: where the price dialog opens (the sheet's own host).
  SpecialRequestPageController(HandheldShell& shell, BodyDialogs* dialogs, QObject* parent = nullptr);
  ~SpecialRequestPageController() override;

  QVariantList rows() const;
  bool hasChosen() const { return chosenRecord().has_value(); }
  int quantity() const;
  QVariantList prefixes() const;
  QVariantList groups() const;
  QVariantList items() const;
  bool busy() const;
  int prefixIndex() const { return m_prefix; }
  int groupIndex() const { return m_group; }
  int itemIndex() const { return m_item; }
  // The chosen request as the first selected line holds it now.
  std::optional<OrderSpecialRequest> chosenRecord() const;

  // Taps; those that call the server refuse a second tap while one runs.
  Q_INVOKABLE void tapRow(int index);
  Q_INVOKABLE void tapPrefix(int index);
  Q_INVOKABLE void tapGroup(int index);
  Q_INVOKABLE void tapItem(int index);
  Q_INVOKABLE void plus();
  Q_INVOKABLE void minus();
  Q_INVOKABLE void tapPriceOverride();

  QCoro::Task<> specialRequestItemOnClicked(ModifierItem item);
  QCoro::Task<> modifySpecialRequestQty(std::int64_t quantity);
  void selectSpecialRequest(const OrderSpecialRequest& request);
  void resetSelectedItem();
  QCoro::Task<> overridePrice();
  QCoro::Task<std::optional<double>> priceOverrideDialog();

 Q_SIGNALS:
  void changed();
  void busyChanged();

 private:
  std::shared_ptr<const OrderDetail> firstLine() const;
  void lineChanged();
  std::int64_t language() const;
  void run(std::function<QCoro::Task<>()> action, const char* what);

  QPointer<HandheldShell> m_shell;
  std::unique_ptr<HandheldOrderDialogs> m_asks;
  std::shared_ptr<FutureAction> m_guard;
  std::vector<SpecialRequestPrefix> m_prefixes;
  std::vector<std::shared_ptr<const ModifierGroup>> m_groups;
  std::vector<ModifierItem> m_items;
  int m_prefix = 0;
  int m_group = 0;
  int m_item = -1;
  std::optional<std::string> m_chosenId;
  std::optional<std::size_t> m_lastCount;
};

}  // namespace kelth::handheld
