#include "app/start_seams.h"

#include <QDebug>

namespace kelth {

StartSeams defaultStartSeams() {
  StartSeams seams;
  seams.loadTranslations = [] {};
  seams.prepareDateFormatting = [] {};
  seams.startEventChannel = [](LocalStorage&) -> QCoro::Task<void> { co_return; };
  seams.exposeToQml = [](QQmlEngine&, LocalStorage&) {};
  seams.posTheme = [](const QString& color) { return QVariant(color); };
  seams.showAlert = [](AlertKind kind, const QString& text) {
    qInfo().noquote() << (kind == AlertKind::Failure ? "alert (failure):" : "alert (success):") << text;
  };
  return seams;
}

}  // namespace kelth
