import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The start page's language choice: "English" and the branch's second
// language; the remembered label when it is one of them, else "English".
Item {
    id: drop
    objectName: "HomePageLanguageDropdown"
    property TabletStartOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property var items: controller ? controller.languages : []
    readonly property string shown: controller && items.indexOf(controller.languageLabel) >= 0
                                    ? controller.languageLabel : "English"
    property bool open: false
    implicitHeight: 120 * u
    height: implicitHeight

    Rectangle {
        objectName: "languageBox"
        anchors.fill: parent
        radius: 16 * drop.u
        color: "white"
        KelthText {
            objectName: "languageShown"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 40 * drop.u
            text: drop.shown
            color: "#222222"
            font.pixelSize: 44 * DesignScale.fontFactor
        }
        KelthIcon {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 40 * drop.u
            codePoint: drop.open ? 0xF4E3 : 0xF4E2
            color: "#444444"
            font.pixelSize: 44 * DesignScale.fontFactor
        }
        MouseArea { anchors.fill: parent; onClicked: drop.open = !drop.open }
    }
    Column {
        anchors.top: parent.bottom
        anchors.topMargin: 8 * drop.u
        width: parent.width
        visible: drop.open
        Repeater {
            model: drop.items
            Rectangle {
                required property string modelData
                required property int index
                objectName: "languageItem_" + index
                width: drop.width
                height: 110 * drop.u
                color: modelData === drop.shown ? "#EEEEEE" : "white"
                border.color: "#DDDDDD"
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 40 * drop.u
                    text: parent.modelData
                    color: "#222222"
                    font.pixelSize: 44 * DesignScale.fontFactor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { drop.open = false; drop.controller.chooseLanguage(parent.modelData) }
                }
            }
        }
    }
}
