import QtQuick
import Kelth.Controls

// The open orders to combine into the current one.
TableDialogBody {
    objectName: "CombineOrderView"
    implicitWidth: 400 * wf
    titleKey: "combineOrder"
    promptKey: "selectCombineOrder"
    subtitleKey: "table&Order"
    columnKeys: ["combinedView.table", "combinedView.orderNum", "combinedView.server", "combinedView.guest"]
    serverColumn: 2
}
