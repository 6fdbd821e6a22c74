import QtQuick
import Kelth.Controls
import Kelth.Pos

// The account's details: the number button that asks for another account,
// the holder's rows and the payoff button at the bottom.
Item {
    id: panel
    objectName: "CardOrderHouseAccountDetails"
    property CardOrderHouseAccountDetailsController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real labelWidth: 320 * wf

    Column {
        x: 24 * panel.wf
        width: Math.min(parent.width - 48 * panel.wf, 1200 * panel.wf)
        spacing: 12 * panel.hf
        Row {
            width: parent.width
            KelthText {
                width: panel.labelWidth
                height: 64 * panel.hf
                verticalAlignment: Text.AlignVCenter
                text: I18n.tr("cardOrderPage.houseAccount")
                elide: Text.ElideRight
                font.pixelSize: 24 * panel.ff
                color: "#333333"
            }
            Button {
                objectName: "houseAccountNumberButton"
                width: parent.width - panel.labelWidth
                height: Math.max(64 * panel.hf, 48)
                text: panel.controller ? panel.controller.accountNumber : ""
                fontSize: 24 * panel.ff
                backgroundColor: "white"
                textColor: Theme.primary
                onPressed: panel.controller.onChangeAccount()
            }
        }
        Repeater {
            model: panel.controller ? panel.controller.rows : []
            delegate: Row {
                required property int index
                required property var modelData
                objectName: "houseAccountRow_" + index
                width: parent.width
                KelthText {
                    width: panel.labelWidth
                    height: Math.max(52 * panel.hf, value.implicitHeight)
                    verticalAlignment: Text.AlignTop
                    topPadding: 12 * panel.hf
                    text: modelData.label
                    elide: Text.ElideRight
                    font.pixelSize: 24 * panel.ff
                    color: "#333333"
                }
                KelthText {
                    id: value
                    objectName: "houseAccountValue_" + index
                    width: parent.width - panel.labelWidth
                    topPadding: 12 * panel.hf
                    text: modelData.value
                    wrapMode: Text.Wrap
                    font.pixelSize: 24 * panel.ff
                    font.bold: true
                    color: "#212121"
                }
            }
        }
    }
    Button {
        objectName: "houseAccountPayoff"
        x: 24 * panel.wf
        width: parent.width - 48 * panel.wf
        height: Math.max(72 * panel.hf, 52)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 * panel.hf
        text: I18n.tr("cardOrderPage.payoff")
        fontSize: 26 * panel.ff
        onPressed: panel.controller.onPayoff()
    }
}
