#pragma once

// The delete-reason dialog: the branch's void reasons, the default one
// chosen at first; "OK" closes with the chosen name ("" when none is).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kelth {

class StoreData;

class DeleteReasonController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dialog's opener")
  // Each {name, chosen}, every reason of the list in its order.
  Q_PROPERTY(QVariantList reasons READ reasons NOTIFY chosenChanged)
  Q_PROPERTY(QString chosen READ chosen NOTIFY chosenChanged)

 public:
  explicit DeleteReasonController(std::shared_ptr<const StoreData> store, QObject* parent = nullptr);

  QVariantList reasons() const;
  QString chosen() const { return m_chosen; }
  Q_INVOKABLE void choose(const QString& name);

 Q_SIGNALS:
  void chosenChanged();

 private:
  QStringList m_names;
  QString m_chosen;
};

}  // namespace kelth
