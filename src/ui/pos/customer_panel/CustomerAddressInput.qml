import QtQuick
import Kelth.Controls
import Kelth.Pos

// The street with its place suggestions under it and the map button.
Item {
    id: row
    objectName: "CustomerAddressInput"
    property CustomerInfoController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 64 * wf
    property bool laidOut: false
    Component.onCompleted: Qt.callLater(() => { row.laidOut = true })

    KelthText {
        id: label
        width: 230 * row.wf
        anchors.verticalCenter: parent.verticalCenter
        text: I18n.tr("customerInfo.street")
        elide: Text.ElideRight
        font.pixelSize: 22 * row.ff
        color: "#333333"
    }
    CustomDropdownOverlay {
        id: overlay
        anchors.left: label.right
        width: row.width - label.width - mapButton.width - 12 * row.wf
        height: row.height
        // The drop-down is placed under the field when it opens: only once
        // the column has laid the rows out.
        shown: row.laidOut && !!(row.controller && row.controller.suggestionsShown)
        textField: InputTextField {
            objectName: "customerField_street"
            contentPadding: 8 * row.wf
            width: overlay.width
            height: overlay.height
            fontSize: 22 * row.ff
            inputMethodHints: Qt.ImhNoPredictiveText
            text: row.controller ? row.controller.fields.street : ""
            onChanged: (t) => row.controller.editField("street", t)
        }
        dropdown: Rectangle {
            objectName: "customerSuggestions"
            y: 16 * row.wf
            width: 500 * row.wf
            height: list.height
            color: "white"
            border.color: "#DDDDDD"
            Column {
                id: list
                width: parent.width
                Repeater {
                    model: row.controller ? row.controller.suggestions : []
                    delegate: Rectangle {
                        id: suggestion
                        required property int index
                        required property string modelData
                        objectName: "customerSuggestion_" + index
                        width: list.width
                        height: 60 * row.wf
                        color: tap.pressed ? "#EEEEEE" : "white"
                        KelthText {
                            anchors.fill: parent
                            anchors.leftMargin: 12 * row.wf
                            anchors.rightMargin: 12 * row.wf
                            verticalAlignment: Text.AlignVCenter
                            text: suggestion.modelData
                            elide: Text.ElideRight
                            font.pixelSize: 20 * row.ff
                            color: "#333333"
                        }
                        MouseArea { id: tap; anchors.fill: parent; onClicked: row.controller.chooseSuggestion(suggestion.index) }
                    }
                }
            }
        }
    }
    Rectangle {
        id: mapButton
        objectName: "customerOpenMap"
        anchors.right: parent.right
        width: 64 * row.wf
        height: row.height
        radius: 8 * row.wf
        color: Theme.primary
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 0xF35D
            color: "white"
            font.pixelSize: 30 * row.ff
        }
        MouseArea { anchors.fill: parent; onClicked: row.controller.openMap() }
    }
}
