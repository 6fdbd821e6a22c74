#include "ui/controls/controls_gallery_controller.h"

#include <QTimer>

#include <QCoroTimer>

#include "core/translations.h"

namespace kelth {

namespace {

QCoro::Task<void> aMoment() {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(1500);
  co_await timer;
}

}  // namespace

ControlsGalleryController::ControlsGalleryController(QObject* parent)
    : QObject(parent), m_futureAction([] { return aMoment(); }) {}

QStringList ControlsGalleryController::toggleLabels() const {
  return {"5 min", "10 min", "15 min", "20 min", "25 min", "30 min", "45 min", "60 min"};
}

QVariantList ControlsGalleryController::translatedSamples() const {
  QVariantList samples;
  for (const char* language : {"en_US", "zh-Hans", "zh-Hant", "es-MX"}) {
    Translations translations;
    if (!translations.load(language)) continue;
    QStringList texts;
    for (const char* key : {"noPermission", "reloadingPOS", "dineIn", "togo", "paymentName.giftCard"}) {
      texts << QString::fromStdString(translations.tr(key));
    }
    samples.push_back(QVariantMap{{"language", QString::fromStdString(language)}, {"texts", texts}});
  }
  return samples;
}

void ControlsGalleryController::toggled(int index) {
  if (index == m_toggledIndex) return;
  m_toggledIndex = index;
  Q_EMIT toggledIndexChanged();
}

}  // namespace kelth
