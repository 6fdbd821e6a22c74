#pragma once

// The start steps that the window's context provides: translations, date
// formatting, the event channel, what QML sees, the theme and the alerts.
// defaultStartSeams() does nothing (tests, hosts without a context);
// WindowContext::seams() is the terminal's own.

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

#include "core/connectivity.h"
#include "core/settings/local_storage.h"

class QQmlEngine;

namespace kelth {

struct StartSeams {
  // Step 1: the translation delegate, before the settings store opens.
  std::function<void()> loadTranslations;
  // Step 2 done: the window's handle on the settings store.
  std::function<void(std::shared_ptr<LocalStorage>)> storeOpened;
  // Step 3: date-formatting data of every supported locale.
  std::function<void()> prepareDateFormatting;
  // Step 9: starts the event channel (it connects only when a branch is
  // stored) and ends with its first connection attempt.
  std::function<QCoro::Task<void>()> startEventChannel;
  // Makes the window's objects visible to QML (dialogs, translations, themes).
  std::function<void(QQmlEngine&)> exposeToQml;
  // Theme of the customer-display window from its colour text.
  std::function<QVariant(const QString& color)> posTheme;
  // The failure and success alerts over the current screen.
  AlertSink showAlert;
};

StartSeams defaultStartSeams();

}  // namespace kelth
