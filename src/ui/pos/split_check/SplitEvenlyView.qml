import QtQuick
import Kelth.Controls
import Kelth.Pos

// The even split: the count box, then one preview card per check.
Item {
    id: view
    objectName: "SplitEvenlyView"
    required property SplitEvenlyController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    DualRingSpinner {
        objectName: "splitEvenlySpinner"
        anchors.centerIn: parent
        visible: !view.controller.ready
        running: visible
        color: Theme.primary
    }

    Row {
        id: countRow
        visible: view.controller.ready
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24 * view.wf
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("splitBy")
            font.pixelSize: 32 * view.ff
        }
        Rectangle {
            objectName: "splitCountBox"
            width: 160 * view.wf
            height: 80 * view.hf
            radius: 8
            border.color: Theme.primary
            border.width: 2
            KelthText {
                objectName: "splitCount"
                anchors.centerIn: parent
                text: String(view.controller.count)
                color: Theme.primary
                font.bold: true
                font.pixelSize: 36 * view.ff
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.countOnClicked() }
        }
    }

    ListView {
        objectName: "splitEvenlyCards"
        visible: view.controller.ready
        anchors.top: countRow.bottom
        anchors.topMargin: 16 * view.hf
        anchors.bottom: parent.bottom
        x: 16 * view.wf
        width: parent.width - 32 * view.wf
        orientation: ListView.Horizontal
        spacing: 16 * view.wf
        clip: true
        model: view.controller.cardTitles
        delegate: Rectangle {
            id: card
            required property int index
            required property string modelData
            objectName: "splitCheckCard_" + index
            width: 500 * view.wf
            height: ListView.view.height
            color: "white"
            border.color: "#DDDDDD"
            radius: 6

            KelthText {
                id: heading
                objectName: "splitCardTitle"
                x: 16 * view.wf
                y: 12 * view.hf
                text: card.modelData
                font.bold: true
                font.pixelSize: 30 * view.ff
            }
            KelthText {
                id: shared
                anchors.top: heading.bottom
                anchors.topMargin: 8 * view.hf
                x: 16 * view.wf
                text: I18n.tr("labels.shared")
                color: "#616161"
                font.pixelSize: 24 * view.ff
            }
            ListView {
                id: lines
                anchors.top: shared.bottom
                anchors.topMargin: 8 * view.hf
                anchors.bottom: footer.top
                x: 16 * view.wf
                width: parent.width - 32 * view.wf
                clip: true
                model: view.controller.rows
                delegate: SplitLineRow {
                    required property var modelData
                    width: ListView.view.width
                    row: modelData
                }
            }
            Image {
                objectName: "splitPaidStamp"
                visible: view.controller.paid
                anchors.centerIn: lines
                width: 300 * view.wf
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/images/paid.png"
                sourceSize.width: 400
            }
            Rectangle {
                anchors.bottom: footer.top
                x: 16 * view.wf
                width: parent.width - 32 * view.wf
                height: 2
                color: "#DDDDDD"
            }
            KelthText {
                id: footer
                objectName: "splitCardFooter"
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.rightMargin: 16 * view.wf
                bottomPadding: 12 * view.hf
                topPadding: 12 * view.hf
                text: view.controller.footer
                font.bold: true
                font.pixelSize: 28 * view.ff
            }
        }
    }
}
