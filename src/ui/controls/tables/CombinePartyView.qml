import QtQuick
import Kelth.Controls

// The parties to combine into this one.
TableDialogBody {
    objectName: "CombinePartyView"
    implicitWidth: 400 * wf
    titleKey: "combineParty"
    promptKey: "selectCombineParty"
    subtitleKey: "table&Party"
    columnKeys: ["combinedView.table", "combinedView.server", "combinedView.guest", "combinedView.amount"]
    serverColumn: 1
}
