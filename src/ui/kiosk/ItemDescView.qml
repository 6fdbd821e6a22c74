import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The description card of the selected line: picture, name, description
// and options over the quantity stepper, the total and remove.
Rectangle {
    id: band
    objectName: "ItemDescView"
    property ItemDescViewController controller
    property real u: DesignScale.widthFactor
    readonly property bool busy: band.controller ? band.controller.guard.busy : false
    height: 538 * u
    color: Theme.primary

    component StepButton: Rectangle {
        id: step
        property int glyph
        property color ink
        property bool active: true
        signal clicked()
        width: 90 * band.u
        height: 60 * band.u
        radius: 10 * band.u
        opacity: active ? 1 : 0.4
        KelthIcon {
            anchors.centerIn: parent
            codePoint: step.glyph
            color: step.ink
            font.pixelSize: 34 * band.u
        }
        MouseArea {
            anchors.fill: parent
            enabled: step.active
            onClicked: step.clicked()
        }
    }

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 24 * band.u
        radius: 20 * band.u
        color: "white"

        Row {
            id: description
            objectName: "kioskItemDescription"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: divider.top
            anchors.margins: 20 * band.u
            spacing: 24 * band.u
            clip: true
            Image {
                id: picture
                objectName: "kioskDescPicture"
                readonly property bool shown: band.controller !== null && band.controller.imageUrl.length > 0
                                              && status !== Image.Error
                visible: shown
                width: shown ? 360 * band.u : 0
                height: Math.min(360 * band.u, parent.height)
                source: band.controller ? band.controller.imageUrl : ""
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 360
                asynchronous: true
            }
            Column {
                width: parent.width - (picture.visible ? picture.width + parent.spacing : 0)
                spacing: 8 * band.u
                KelthText {
                    objectName: "kioskDescName"
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: band.controller ? band.controller.name : ""
                    font.pixelSize: 36 * band.u
                    font.weight: Font.Bold
                }
                KelthText {
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: band.controller ? band.controller.description : ""
                    color: "#555555"
                    font.pixelSize: 32 * band.u
                }
                KelthText {
                    objectName: "kioskDescVariant"
                    visible: text.length > 0
                    width: parent.width
                    text: band.controller ? band.controller.variantText : ""
                    color: "#333333"
                    font.pixelSize: 26 * band.u
                }
                Repeater {
                    model: band.controller ? band.controller.groupLines : []
                    delegate: KelthText {
                        required property string modelData
                        objectName: "kioskDescGroupLine"
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        text: modelData
                        color: "#333333"
                        font.pixelSize: 26 * band.u
                    }
                }
                Repeater {
                    model: band.controller ? band.controller.comboLines : []
                    delegate: Column {
                        id: combo
                        required property var modelData
                        width: parent.width
                        Item {
                            width: parent.width
                            height: comboName.implicitHeight
                            KelthText {
                                id: comboName
                                objectName: "kioskDescComboName"
                                width: parent.width - comboAmount.implicitWidth - 10 * band.u
                                elide: Text.ElideRight
                                text: combo.modelData.name
                                font.pixelSize: 26 * band.u
                                font.weight: Font.Bold
                            }
                            KelthText {
                                id: comboAmount
                                anchors.right: parent.right
                                text: combo.modelData.amount
                                font.pixelSize: 26 * band.u
                            }
                        }
                        KelthText {
                            visible: text.length > 0
                            width: parent.width
                            text: combo.modelData.variant
                            color: "#666666"
                            font.pixelSize: 22 * band.u
                        }
                        KelthText {
                            visible: text.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            text: combo.modelData.modifiers
                            color: "#666666"
                            font.pixelSize: 22 * band.u
                        }
                    }
                }
            }
        }

        Rectangle {
            id: divider
            anchors.bottom: actions.top
            anchors.bottomMargin: 10 * band.u
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20 * band.u
            anchors.rightMargin: 20 * band.u
            height: 2
            color: "#E0E0E0"
        }

        Item {
            id: actions
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10 * band.u
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20 * band.u
            anchors.rightMargin: 20 * band.u
            height: 80 * band.u

            Row {
                id: stepper
                anchors.verticalCenter: parent.verticalCenter
                width: 320 * band.u
                height: 60 * band.u
                StepButton {
                    objectName: "kioskQtyMinus"
                    glyph: 62238
                    color: "#E0E0E0"
                    ink: "#555555"
                    active: band.controller ? band.controller.canReduce : false
                    onClicked: if (band.controller) band.controller.reduceQty()
                }
                Rectangle {
                    width: parent.width - 180 * band.u
                    height: parent.height
                    border.width: 1
                    border.color: "#BDBDBD"
                    KelthText {
                        objectName: "kioskQty"
                        anchors.centerIn: parent
                        text: band.controller ? band.controller.quantity : 0
                        font.pixelSize: 32 * band.u
                        font.weight: Font.Bold
                    }
                }
                StepButton {
                    objectName: "kioskQtyPlus"
                    glyph: 62228
                    color: Theme.secondary
                    ink: "white"
                    onClicked: if (band.controller) band.controller.addQty()
                }
            }
            KelthText {
                objectName: "kioskDescTotal"
                anchors.left: stepper.right
                anchors.right: remove.left
                anchors.margins: 20 * band.u
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: I18n.tr("kiosk.option.total") + (band.controller ? band.controller.totalText : "$0.00")
                font.pixelSize: 32 * band.u
                font.weight: Font.Bold
            }
            Rectangle {
                id: remove
                objectName: "kioskDescRemove"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 200 * band.u
                height: 60 * band.u
                radius: 10 * band.u
                color: "white"
                border.width: 2
                border.color: "#EF9A9A"
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 16 * band.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr("kiosk.option.remove")
                    color: "#E57373"
                    font.pixelSize: 30 * band.u
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !band.busy
                    onClicked: if (band.controller) band.controller.removeClick()
                }
            }
        }
    }
}
