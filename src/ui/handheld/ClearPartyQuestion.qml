import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "Clear this party?": No closes it; Yes clears, and the controller closes it
// only when the clear succeeded. A tap beside it does nothing.
Item {
    id: question
    objectName: "ClearPartyQuestion"
    signal done(var value)
    property HandheldClearPartyQuestion controller
    implicitWidth: card.width
    implicitHeight: card.height

    ConfirmDialog {
        id: card
        designWidth: 560
        title: I18n.tr("notice")
        content: I18n.tr("promptClearParty")
        noText: I18n.tr("no")
        yesText: I18n.tr("yes")
        onAnswered: (yes) => {
            if (!question.controller) return
            if (yes) question.controller.yesAction.trigger()
            else question.controller.no()
        }
    }
}
