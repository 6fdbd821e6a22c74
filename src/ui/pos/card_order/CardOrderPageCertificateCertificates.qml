import QtQuick
import Kelth.Controls

// One square button per certificate kind, in the store data's order, with
// its price under it.
Item {
    id: grid
    objectName: "CardOrderPageCertificateCertificates"
    property var certificates: []
    readonly property real wf: DesignScale.widthFactor
    readonly property real side: Math.max(200 * wf, 150)
    signal add(var certificateId)

    Flickable {
        anchors.fill: parent
        anchors.margins: Math.max(24 * grid.wf, 16)
        contentHeight: flow.height
        clip: true
        Flow {
            id: flow
            width: parent.width
            spacing: Math.max(24 * grid.wf, 16)
            Repeater {
                model: grid.certificates
                Column {
                    required property var modelData
                    required property int index
                    spacing: 6
                    Rectangle {
                        objectName: "certificateButton_" + index
                        width: grid.side
                        height: grid.side
                        radius: 8
                        color: tap.pressed ? Theme.primaryDark : Theme.primary
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            spacing: 8
                            KelthIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                codePoint: 0xF312
                                color: "white"
                                font.pixelSize: DesignScale.readable(48)
                            }
                            KelthText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                text: modelData.name
                                color: "white"
                                font.pixelSize: DesignScale.readable(22)
                                font.weight: Font.DemiBold
                            }
                        }
                        MouseArea {
                            id: tap
                            anchors.fill: parent
                            onClicked: grid.add(modelData.id)
                        }
                    }
                    KelthText {
                        objectName: "certificatePrice_" + index
                        width: grid.side
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.price
                        color: "black"
                        font.pixelSize: DesignScale.readable(20)
                    }
                }
            }
        }
    }
}
