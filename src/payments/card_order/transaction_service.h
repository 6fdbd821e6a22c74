#pragma once

#include <QObject>

namespace kelth {

// The window's card-transaction holder for the handheld shell: it holds
// nothing and does nothing yet; the shell only reads that it is there.
class TransactionService : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
};

}  // namespace kelth
