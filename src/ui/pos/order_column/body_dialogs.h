#pragma once

// Dialogs whose body is a QML file of the order column (delete reason, seat
// preview, transfers, choosers ...): opened from C++ and awaited for the
// value the body closes with. `BodyDialogHost` is the window's stack of
// them, which BodyDialogLayer.qml draws over the page; tests script the
// results behind the same interface.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace kelth {

class BodyDialogPending;

struct BodyDialog {
  QString body;             // file name under Kelth.Pos ("order_column/DeleteReasonView.qml") or a URL
  QVariantMap properties;   // set on the body when it is made (its controller among them)
  bool barrierDismissible = true;
  qreal width = 0;            // design units; 0: the body's own width
  qreal horizontalInset = 0;  // design units on each side, instead of a width
};

class BodyDialogs {
 public:
  virtual ~BodyDialogs() = default;
  // The value the body closed with; none when it was closed by a tap beside it.
  virtual QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) = 0;
};

class BodyDialogHost : public QObject, public BodyDialogs {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's owner")
  Q_PROPERTY(QVariantList dialogs READ dialogs NOTIFY dialogsChanged)

 public:
  explicit BodyDialogHost(QObject* parent = nullptr);
  ~BodyDialogHost() override;

  QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) override;

  // The body of dialog `id` closed with `value` (an undefined value: none).
  Q_INVOKABLE void answer(int id, const QVariant& value);
  Q_INVOKABLE void barrierTapped(int id);
  // Closes every open dialog with no value (the page goes away).
  void closeAll();

  // Bottom to top: id, url, properties, barrierDismissible, width, horizontalInset.
  QVariantList dialogs() const;

 Q_SIGNALS:
  void dialogsChanged();

 private:
  struct Entry {
    int id = 0;
    BodyDialog dialog;
    std::shared_ptr<BodyDialogPending> pending;
  };
  void close(int id, std::optional<QVariant> value);

  std::vector<Entry> m_entries;
  int m_nextId = 1;
};

}  // namespace kelth
