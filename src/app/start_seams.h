#pragma once

// The start steps that other parts of the terminal provide: translations,
// date formatting, the event channel, the theme and the alerts. Each has a
// harmless default until its part is wired in start_seams.cpp.

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

#include "core/connectivity.h"
#include "core/settings/local_storage.h"

class QQmlEngine;

namespace kelth {

struct StartSeams {
  // Step 1: the translation delegate, before the settings store opens.
  std::function<void()> loadTranslations;
  // Step 3: date-formatting data of every supported locale.
  std::function<void()> prepareDateFormatting;
  // Step 9: starts the event channel (it connects only when a branch is
  // stored) and ends with its first connection attempt.
  std::function<QCoro::Task<void>(LocalStorage&)> startEventChannel;
  // Makes the process-wide objects visible to QML (holders, translations ...).
  std::function<void(QQmlEngine&, LocalStorage&)> exposeToQml;
  // Theme of the customer-display window from its colour text.
  std::function<QVariant(const QString& color)> posTheme;
  // The failure and success alerts over the current screen.
  AlertSink showAlert;
};

StartSeams defaultStartSeams();

}  // namespace kelth
