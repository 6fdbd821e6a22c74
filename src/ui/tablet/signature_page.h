#pragma once

// "/signature": the guest signs for the approved card charge and taps done;
// the charge is then recorded with the drawing through the shell's one
// completion. A paid order goes on to "/receipt"; one the server did not
// record as paid is printed as it stood and the guest is sent to the
// counter with `Cash`. The card page builds it with the chosen tip, which
// only the total line reads.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/keyboard_state.h"
#include "ui/controls/signature_pad.h"
#include "ui/tablet/tablet_routes.h"

namespace kelth::tablet {

class TabletShell;

class SignaturePageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletSignatureController)
  QML_UNCREATABLE("made by the card page")
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(kelth::SignatureStrokes* strokes READ strokes CONSTANT)
  Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY changed)
  Q_PROPERTY(kelth::KeyboardState* keyboard READ keyboard CONSTANT)

 public:
  static constexpr const char* kDoneTag = "doneSignature";
  static constexpr std::chrono::milliseconds kDoneQuiet{500};
  static constexpr qreal kPenWidth = 5;

  SignaturePageController(TabletShell& shell, std::optional<double> tip, QObject* parent = nullptr);
  ~SignaturePageController() override;

  std::optional<double> tip() const { return m_tip; }
  QString totalText() const;
  SignatureStrokes* strokes() const { return m_strokes.get(); }
  bool footerVisible() const { return !m_keyboard.shown(); }
  KeyboardState* keyboard() { return &m_keyboard; }

  Q_INVOKABLE void clear();
  // The busy overlay at once, `onDone` once the taps are quiet for 500 ms.
  Q_INVOKABLE void doneTapped();
  QCoro::Task<> onDone();

 Q_SIGNALS:
  void changed();

 private:
  void endBusy();

  QPointer<TabletShell> m_shell;
  std::optional<double> m_tip;
  std::unique_ptr<SignatureStrokes> m_strokes;
  KeyboardState m_keyboard;
  FutureAction m_guard;
  bool m_busy = false;  // this page's overlay is up
  BodyDialogScope m_dialogs;
};

// The page object "/signature" shows.
TabletPage signaturePage(TabletShell& shell, std::optional<double> tip);

}  // namespace kelth::tablet
