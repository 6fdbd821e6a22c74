/*
 * Gives each seam a callable that does nothing or next to nothing, so a host can run its start
 * steps unchanged.
 */
#include "app/start_seams.h"

#include <QDebug>

namespace kelth {

StartSeams defaultStartSeams() {
  StartSeams seams;
  seams.loadTranslations = [] {};
  seams.storeOpened = [](std::shared_ptr<LocalStorage>) {};
  seams.prepareDateFormatting = [] {};
  // An already finished task, so a caller awaiting it goes straight on.
  seams.startEventChannel = []() -> QCoro::Task<void> { co_return; };
  seams.exposeToQml = [](QQmlEngine&) {};
  seams.posTheme = [](const QString& color) { return QVariant(color); };
  seams.showAlert = [](AlertKind kind, const QString& text) {
    qInfo().noquote() << (kind == AlertKind::Failure ? "alert (failure):" : "alert (success):") << text;
  };
  return seams;
}

}  // namespace kelth
