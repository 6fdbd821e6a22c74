#pragma once

// The window's one "print the split checks" flag. The split-check page sets
// it from its confirm-and-print control and clears it whenever it closes,
// handing what it held to the page's opener (openSplitCheck), which acts on
// it only when the split completed. So a flag set on a page left by back, or
// on the dine-in road, never prints a later split's invoices.

#include <QObject>

namespace kelth {

class SplitPrintFlag : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool value READ value NOTIFY changed)

 public:
  explicit SplitPrintFlag(QObject* parent = nullptr) : QObject(parent) {}

  bool value() const { return m_value; }
  void set();
  // A split page starts: nothing left over from an earlier one.
  void pageOpened();
  // The split page closes: the flag is cleared, its value kept for the opener.
  void pageClosed();
  // The opener's read once the page has closed, in whichever order the page
  // and the opener get there; clears both.
  bool take();

 Q_SIGNALS:
  void changed();

 private:
  void setValue(bool value);
  bool m_value = false;
  bool m_handed = false;
};

}  // namespace kelth
