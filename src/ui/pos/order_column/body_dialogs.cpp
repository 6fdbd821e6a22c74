/*
 * Keeps a stack of open dialogs and turns each one into an awaitable result. open() pushes an
 * entry and suspends on its pending object; an answer, a tap beside the dialog or closeAll() all
 * end in close(), which removes the entry, stores the value and wakes the waiter. The entry and
 * the suspended coroutine share the pending object, so it survives the entry's removal.
 */
#include "ui/pos/order_column/body_dialogs.h"

#include <QCoroSignal>

namespace kelth {

// What the awaiting side waits on: set once, then signalled.
class BodyDialogPending : public QObject {
  Q_OBJECT
 public:
  std::optional<QVariant> value;
  bool done = false;
 Q_SIGNALS:
  void finished();
};

BodyDialogHost::BodyDialogHost(QObject* parent) : QObject(parent) {}

BodyDialogHost::~BodyDialogHost() { closeAll(); }

QCoro::Task<std::optional<QVariant>> BodyDialogHost::open(BodyDialog dialog) {
  auto pending = std::make_shared<BodyDialogPending>();
  m_entries.push_back({m_nextId++, std::move(dialog), pending});
  emit dialogsChanged();
  // A dialog closed during the dialogsChanged() emission has already fired finished(); waiting for
  // it here would never end.
  if (!pending->done) co_await qCoro(pending.get(), &BodyDialogPending::finished);
  co_return pending->value;
}

void BodyDialogHost::answer(int id, const QVariant& value) {
  close(id, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
}

void BodyDialogHost::barrierTapped(int id) {
  for (const Entry& e : m_entries) {
    if (e.id == id && e.dialog.barrierDismissible) {
      close(id, std::nullopt);
      return;
    }
  }
}

void BodyDialogHost::closeAll() {
  while (!m_entries.empty()) close(m_entries.back().id, std::nullopt);
}

void BodyDialogHost::close(int id, std::optional<QVariant> value) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->id != id) continue;
    // The copied pointer keeps the pending object alive past the erase. Value and done are set
    // before finished(), because the waiter may resume inside that emit and change m_entries;
    // hence the immediate return.
    std::shared_ptr<BodyDialogPending> pending = it->pending;
    m_entries.erase(it);
    emit dialogsChanged();
    pending->value = std::move(value);
    pending->done = true;
    emit pending->finished();
    return;
  }
}

QVariantList BodyDialogHost::dialogs() const {
  QVariantList out;
  for (const Entry& e : m_entries) {
    QString url = e.dialog.body;
    if (!url.contains(":/")) url = "qrc:/Kelth/Pos/" + url;
    out.push_back(QVariantMap{{"id", e.id},
                              {"url", url},
                              {"properties", e.dialog.properties},
                              {"barrierDismissible", e.dialog.barrierDismissible},
                              {"width", e.dialog.width},
                              {"horizontalInset", e.dialog.horizontalInset}});
  }
  return out;
}

}  // namespace kelth

#include "body_dialogs.moc"
