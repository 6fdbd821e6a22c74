/*
 * Runs one completion step at a time and shares its answer with concurrent callers through the
 * completed signal.
 */
#include "ui/controls/payment/card_completion.h"

#include <QPointer>

#include <QCoroSignal>

namespace kelth {

QCoro::Task<bool> CardCompletion::complete(const Step& step, std::string signature) {
  QPointer<CardCompletion> self(this);
  if (m_running) co_return co_await qCoro(this, &CardCompletion::completed);
  if (!step) co_return false;
  m_running = true;
  bool done = false;
  try {
    done = co_await step(std::move(signature));
  } catch (...) {
    if (self) {
      // Dropped before the signal, so a caller reacting to completed can start a new step.
      m_running = false;
      Q_EMIT completed(false);
    }
    throw;
  }
  if (!self) co_return done;
  m_running = false;
  Q_EMIT completed(done);
  co_return done;
}

}  // namespace kelth
