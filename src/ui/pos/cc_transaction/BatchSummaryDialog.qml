import QtQuick
import Kelth.Controls
import Kelth.Pos

// The batch summary as a body dialog; its close icon closes it.
BatchSummaryView {
    id: dialog
    objectName: "BatchSummaryDialog"
    signal done(var value)
    onClosed: dialog.done(true)
}
