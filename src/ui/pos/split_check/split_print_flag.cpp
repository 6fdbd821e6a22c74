/*
 * Keeps the flag in two places, live and handed over, so take() gives the same answer before or
 * after pageClosed(), then clears both.
 */
#include "ui/pos/split_check/split_print_flag.h"

namespace kelth {

void SplitPrintFlag::setValue(bool value) {
  if (m_value == value) return;
  m_value = value;
  Q_EMIT changed();
}

void SplitPrintFlag::set() { setValue(true); }

void SplitPrintFlag::pageOpened() {
  m_handed = false;
  setValue(false);
}

void SplitPrintFlag::pageClosed() {
  m_handed = m_handed || m_value;
  setValue(false);
}

bool SplitPrintFlag::take() {
  const bool was = m_value || m_handed;
  m_handed = false;
  setValue(false);
  return was;
}

}  // namespace kelth
