import QtQuick
import Kelth.Controls

// The table-side passcode page: a title bar with the back symbol, the dots
// of at most four digits and large round keys. Enter hands the field to the
// opener; the page never closes itself.
Rectangle {
    id: page
    objectName: "PasscodePage"
    property PasscodePageController controller: PasscodePageController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    readonly property real key: 230 * hf
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 120 * page.hf
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: I18n.tr(page.controller.title)
            color: "white"
            font.pixelSize: 40 * page.ff
            font.bold: true
        }
        KelthIcon {
            objectName: "passcodePageBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 50 * page.ff
            MouseArea { anchors.fill: parent; anchors.margins: -30 * page.ff; onClicked: page.controller.back() }
        }
    }
    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 50
        anchors.horizontalCenter: parent.horizontalCenter
        width: 800 * page.wf
        spacing: 30
        Rectangle {
            width: parent.width
            height: 130 * page.ff
            radius: 4
            border.width: 1
            border.color: Theme.primary
            KelthText {
                objectName: "passcodePageField"
                anchors.centerIn: parent
                text: page.controller.dots
                font.bold: true
                font.pixelSize: 80 * page.ff
                color: Theme.textSelection
            }
        }
        Column {
            width: parent.width
            spacing: 20 * page.hf
            Repeater {
                model: page.controller.rows
                Row {
                    required property var modelData
                    width: parent.width
                    spacing: (width - 3 * page.key) / 2
                    Repeater {
                        model: parent.modelData
                        Button {
                            required property var modelData
                            readonly property string kind: modelData.keyType === "string" ? "digit" : modelData.action
                            width: page.key
                            height: page.key
                            borderRadius: page.key / 2
                            backgroundColor: Theme.primaryLight
                            borderColor: Theme.primaryLight
                            text: kind === "digit" ? modelData.text : ""
                            textColor: "black"
                            fontSize: 70 * page.ff
                            content: kind === "backspace" ? backspaceSymbol : kind === "enter" ? checkSymbol : null
                            onPressed: page.controller.press(modelData)
                        }
                    }
                }
            }
        }
    }
    Component { id: backspaceSymbol; KeySymbol { kind: "backspace"; size: 60 * page.ff; color: "black" } }
    Component { id: checkSymbol; KelthIcon { codePoint: 0xF3CD; font.pixelSize: 70 * page.ff; color: "black" } }
}
