import QtQuick
import Kelth.Controls as Controls
import Kelth.Handheld

// The special request sheet: the first selected line's requests, the chosen
// one's quantity bar, then the prefix, group and request-item grids. Kelth.
// Controls has a page of the same name, hence its qualified import.
Rectangle {
    id: page
    objectName: "SpecialRequestPage"
    required property HandheldSpecialRequestController controller
    signal done(var value)
    readonly property real wf: Controls.DesignScale.widthFactor
    readonly property real ff: Controls.DesignScale.fontFactor
    readonly property real gap: 8 * wf
    readonly property real cell: Math.floor((width - 5 * gap) / 4)
    readonly property real fs: Math.max(12, 22 * ff)
    implicitWidth: Controls.DesignScale.windowWidth
    implicitHeight: Controls.DesignScale.windowHeight * 0.92
    radius: 12
    color: "white"
    clip: true

    Rectangle {
        id: bar
        width: parent.width
        height: Math.max(56, 90 * Controls.DesignScale.heightFactor)
        color: Controls.Theme.primary
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Controls.Button {
                objectName: "specialRequestPriceOverride"
                visible: page.controller.hasChosen
                width: 230 * page.wf
                height: 48
                backgroundColor: "white"
                borderColor: "white"
                textColor: Controls.Theme.primary
                fontSize: page.fs
                text: Controls.I18n.tr("priceOverride")
                onPressed: page.controller.tapPriceOverride()
            }
            Controls.Button {
                objectName: "specialRequestDone"
                width: 130 * page.wf
                height: 48
                backgroundColor: "white"
                borderColor: "white"
                textColor: Controls.Theme.primary
                fontSize: page.fs
                text: Controls.I18n.tr("done")
                onPressed: page.done(undefined)
            }
        }
    }

    // A grid cell's name: on two lines when one is too short ("Special
    // Requests"), smaller only when two are not enough. The cell is the
    // loader's parent's parent: the button's face.
    Component {
        id: cellLabel
        Controls.KelthText {
            readonly property Item cell: parent ? parent.parent : null
            width: cell ? cell.width - 8 : 0
            height: cell ? cell.height - 4 : 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            lineHeight: 0.9
            text: cell ? cell.parent.text : ""
            color: cell ? cell.parent.textColor : "black"
            font.pixelSize: page.fs
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            spacing: 8

            // A fixed height of 300, whatever the screen.
            ListView {
                id: rows
                objectName: "specialRequestRows"
                width: parent.width
                height: 300
                clip: true
                model: page.controller.rows
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "specialRequestRow_" + index
                    width: rows.width
                    height: Math.max(44, 56 * page.ff)
                    color: modelData.chosen ? Controls.Theme.primary : "white"
                    Controls.KelthText {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: modelData.text
                        color: modelData.chosen ? "white" : "#212121"
                        font.pixelSize: page.fs
                    }
                    Controls.TapArea { onClicked: page.controller.tapRow(index) }
                }
                onCountChanged: Qt.callLater(positionViewAtEnd)
            }

            Row {
                objectName: "specialRequestQuantityBar"
                visible: page.controller.hasChosen
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30 * page.wf
                Controls.Button {
                    objectName: "specialRequestMinus"
                    width: 90; height: 56
                    fontSize: 30 * page.ff
                    text: "−"
                    onPressed: page.controller.minus()
                }
                Controls.KelthText {
                    objectName: "specialRequestQuantity"
                    width: 80
                    height: 56
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: page.controller.quantity
                    font.pixelSize: 30 * page.ff
                    font.bold: true
                }
                Controls.Button {
                    objectName: "specialRequestPlus"
                    width: 90; height: 56
                    fontSize: 30 * page.ff
                    text: "+"
                    onPressed: page.controller.plus()
                }
            }

            Grid {
                x: page.gap
                columns: 4
                spacing: page.gap
                Repeater {
                    model: page.controller.prefixes
                    Controls.Button {
                        required property var modelData
                        required property int index
                        objectName: "specialRequestPrefix_" + index
                        width: page.cell
                        height: Math.max(44, page.cell / 2)
                        noBorder: true
                        backgroundColor: modelData.chosen ? Controls.Theme.textSelection : Controls.Theme.cursor
                        textColor: "white"
                        fontSize: page.fs
                        text: modelData.name
                        content: cellLabel
                        onPressed: page.controller.tapPrefix(index)
                    }
                }
            }
            Rectangle { width: parent.width; height: 2; color: "#E0E0E0" }
            Grid {
                x: page.gap
                columns: 4
                spacing: page.gap
                Repeater {
                    model: page.controller.groups
                    Controls.Button {
                        required property var modelData
                        required property int index
                        readonly property color tint: modelData.color ? modelData.color : Controls.Theme.primary
                        objectName: "specialRequestGroup_" + index
                        width: page.cell
                        height: Math.max(44, page.cell / 2)
                        backgroundColor: modelData.chosen ? tint : "white"
                        borderColor: tint
                        textColor: modelData.chosen ? "white" : tint
                        fontSize: page.fs
                        text: modelData.name
                        content: cellLabel
                        onPressed: page.controller.tapGroup(index)
                    }
                }
            }
            Rectangle { width: parent.width; height: 2; color: "#E0E0E0" }
            Grid {
                x: page.gap
                columns: 4
                spacing: page.gap
                Repeater {
                    model: page.controller.items
                    Controls.Button {
                        required property var modelData
                        required property int index
                        objectName: "specialRequestItem_" + index
                        width: page.cell
                        height: Math.max(44, page.cell / 2)
                        backgroundColor: modelData.highlighted ? Controls.Theme.primaryDark : "white"
                        borderColor: Controls.Theme.primaryDark
                        textColor: modelData.highlighted ? "white" : "#212121"
                        fontSize: page.fs
                        text: modelData.name
                        content: cellLabel
                        onPressed: page.controller.tapItem(index)
                    }
                }
            }
        }
    }
}
