import QtQuick
import Kelth.Controls

// The special-request chooser over the menu side: prefixes, groups, price
// rules and requests (six buttons a row), the letter column at the right,
// "done" at the bottom.
Rectangle {
    id: page
    objectName: "SpecialRequestPage"
    required property SpecialRequestController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(13, 18 * DesignScale.fontFactor)
    readonly property real cell: (main.width - 40 * wf - 5 * 5 * wf) / 6
    color: "white"

    component Divider: Rectangle { width: parent ? parent.width : 0; height: 3; color: Theme.primaryDark }
    component GridOf: Flow {
        width: parent ? parent.width : 0
        spacing: 5 * page.wf
    }

    Flickable {
        id: main
        width: parent.width - letters.width
        height: parent.height
        contentHeight: column.implicitHeight + 40 * page.hf
        clip: true
        Column {
            id: column
            x: 20 * page.wf
            y: 20 * page.hf
            width: main.width - 40 * page.wf
            spacing: 12 * page.hf
            GridOf {
                objectName: "prefixGrid"
                Repeater {
                    model: page.controller.prefixes
                    Rectangle {
                        required property var modelData
                        required property int index
                        width: page.cell; height: page.cell / 2; radius: 4
                        color: modelData.chosen ? Theme.textSelection : Theme.cursor
                        KelthText { anchors.centerIn: parent; text: modelData.name; color: "white"; font.bold: true; font.pixelSize: page.fs }
                        MouseArea { anchors.fill: parent; onClicked: page.controller.choosePrefix(index) }
                    }
                }
            }
            Divider {}
            GridOf {
                objectName: "groupGrid"
                Repeater {
                    model: page.controller.groups
                    OptionButton {
                        required property var modelData
                        required property int index
                        width: page.cell; height: page.cell / 2
                        text: modelData.name
                        chosen: modelData.chosen
                        tint: modelData.color ? modelData.color : Theme.primary
                        fontSize: page.fs
                        onTapped: page.controller.chooseGroup(index)
                    }
                }
            }
            Divider {}
            GridOf {
                objectName: "priceGrid"
                Repeater {
                    model: page.controller.priceRules
                    OptionButton {
                        required property var modelData
                        required property int index
                        width: page.cell; height: page.cell / 2
                        text: modelData.label
                        second: modelData.second
                        chosen: modelData.chosen
                        tint: Theme.primaryDark
                        restText: "#222222"
                        fontSize: page.fs
                        onTapped: page.controller.choosePrice(index)
                    }
                }
            }
            Divider {}
            GridOf {
                objectName: "requestGrid"
                Repeater {
                    model: page.controller.requests
                    OptionButton {
                        required property var modelData
                        required property int index
                        width: page.cell; height: page.cell / 2
                        text: modelData.name
                        chosen: modelData.chosen
                        tint: Theme.primaryDark
                        restText: "#222222"
                        fontSize: page.fs
                        onTapped: page.controller.tapRequest(index)
                    }
                }
            }
            Item {
                width: parent.width
                height: 60 * page.hf
                Rectangle {
                    objectName: "specialRequestDone"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 150 * page.wf; height: 50 * page.hf; radius: 6
                    color: Theme.primary
                    KelthText { anchors.centerIn: parent; text: page.controller.doneText; color: "white"; font.pixelSize: page.fs; font.bold: true }
                    MouseArea { anchors.fill: parent; onClicked: page.controller.done() }
                }
            }
        }
    }
    Rectangle {
        id: letters
        anchors.right: parent.right
        width: 120 * page.wf
        height: parent.height
        color: Qt.rgba(Theme.primaryLight.r, Theme.primaryLight.g, Theme.primaryLight.b, 0.5)
        ListView {
            objectName: "letterColumn"
            anchors.fill: parent
            anchors.margins: 10 * page.wf
            spacing: 6 * page.hf
            clip: true
            model: page.controller.letters
            delegate: Rectangle {
                required property var modelData
                width: ListView.view.width; height: width * 0.8; radius: 6
                color: modelData.chosen ? Theme.primary : Theme.primaryLight
                KelthText { anchors.centerIn: parent; text: modelData.letter; color: modelData.chosen ? "white" : Theme.textSelection; font.pixelSize: page.fs * 1.6; font.bold: true }
                MouseArea { anchors.fill: parent; onClicked: page.controller.chooseLetter(modelData.letter) }
            }
        }
    }
}
