import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The settings' Device section: the system, printer and payment panels over
// the save bar. Every value comes from the section's two working copies.
Item {
    id: section
    objectName: "SettingsPageDevice"
    property TabletSettingsDeviceController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)

    component Title: KelthText {
        x: 48 * section.u
        topPadding: 24 * section.u
        color: "#212121"
        font.pixelSize: 40 * section.u
        font.weight: Font.Bold
    }
    component Rule: Rectangle {
        x: 48 * section.u
        width: section.width - 96 * section.u
        height: Math.max(1, 2 * section.u)
        color: "#E0E0E0"
    }
    component Row_: Item {
        id: row
        property string label
        default property alias control: holder.data
        width: section.width
        height: 124 * section.u
        KelthText {
            anchors.left: parent.left
            anchors.leftMargin: 48 * section.u
            anchors.right: holder.left
            anchors.rightMargin: 24 * section.u
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: row.label
            color: "#212121"
            font.pixelSize: 32 * section.u
        }
        Item {
            id: holder
            anchors.right: parent.right
            anchors.rightMargin: 48 * section.u
            anchors.verticalCenter: parent.verticalCenter
            width: 560 * section.u
            height: Math.max(80 * section.u, DesignScale.minTapTarget)
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: footer.visible ? footer.height : 0
        contentHeight: body.height + 40 * section.u
        clip: true
        Column {
            id: body
            width: section.width
            y: 16 * section.u

            Column {
                objectName: "SettingsPageDeviceSystemSetting"
                width: parent.width
                Title { text: I18n.tr("tabletSettings.systemSetting") }
                Row_ {
                    label: I18n.tr("tabletSettings.localServerIp")
                    InputTextField {
                        objectName: "settingsLocalServerIp"
                        anchors.fill: parent
                        fontSize: 30 * section.u
                        contentPadding: 16 * section.u
                        textAlign: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhNoPredictiveText
                        Component.onCompleted: text = section.controller ? section.controller.localServerText : ""
                        onChanged: text => { if (section.controller) section.controller.editLocalServer(text) }
                    }
                }
                SettingsPageToggleWidget {
                    objectName: "settingsTestMode"
                    label: I18n.tr("tabletSettings.testMode")
                    value: section.controller ? section.controller.isTesting : false
                    onChanged: value => section.controller.setTesting(value)
                }
                SettingsPageToggleWidget {
                    objectName: "settingsEnableLocalServer"
                    label: I18n.tr("tabletSettings.enableLocalServer")
                    value: section.controller ? section.controller.enableLocalServer : false
                    onChanged: value => section.controller.setEnableLocalServer(value)
                }
            }
            Rule {}
            Column {
                objectName: "SettingsPageDevicePrinterSetting"
                width: parent.width
                Title { text: I18n.tr("tabletSettings.printerSetting") }
                Row_ {
                    visible: !!(section.controller && section.controller.printersReady)
                    label: I18n.tr("tabletSettings.receiptPrinter")
                    SettingsDropdown {
                        objectName: "settingsPrinter"
                        anchors.fill: parent
                        items: section.controller ? section.controller.printerLabels : []
                        currentIndex: section.controller ? section.controller.printerIndex : -1
                        onChosen: index => section.controller.choosePrinter(index)
                    }
                }
                Item { width: 1; height: 24 * section.u }
            }
            Rule {}
            Column {
                objectName: "SettingsPageDevicePaymentSetting"
                width: parent.width
                Title { text: I18n.tr("tabletSettings.paymentSetting") }
                Row_ {
                    objectName: "SettingsPageDeviceTerminalType"
                    label: I18n.tr("tabletSettings.terminalType")
                    SettingsDropdown {
                        objectName: "settingsTerminalType"
                        visible: !!(section.controller && section.controller.typesReady)
                        anchors.fill: parent
                        items: section.controller ? section.controller.typeLabels : []
                        currentIndex: section.controller ? section.controller.typeIndex : -1
                        onChosen: index => section.controller.chooseType(index)
                    }
                }
                Row_ {
                    objectName: "settingsTerminalIpRow"
                    visible: !!(section.controller && section.controller.showIp)
                    label: I18n.tr("tabletSettings.terminalIp")
                    InputTextField {
                        objectName: "settingsTerminalIp"
                        anchors.fill: parent
                        fontSize: 30 * section.u
                        contentPadding: 16 * section.u
                        textAlign: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhNoPredictiveText
                        Component.onCompleted: text = section.controller ? section.controller.terminalIpText : ""
                        onChanged: text => { if (section.controller) section.controller.editTerminalIp(text) }
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer
        objectName: "SettingsPageDeviceFooter"
        visible: !Qt.inputMethod.visible
        anchors.bottom: parent.bottom
        width: parent.width
        height: 160 * section.u
        color: "white"
        Rectangle { width: parent.width; height: Math.max(1, 2 * section.u); color: "#E0E0E0" }
        Rectangle {
            objectName: "settingsDeviceSave"
            anchors.right: parent.right
            anchors.rightMargin: 48 * section.u
            anchors.verticalCenter: parent.verticalCenter
            width: 300 * section.u
            height: Math.max(96 * section.u, DesignScale.minTapTarget)
            radius: 10 * section.u
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("tabletSettings.save")
                color: "white"
                font.pixelSize: 34 * section.u
                font.weight: Font.Bold
            }
            MouseArea { anchors.fill: parent; onClicked: section.controller.save() }
        }
    }
}
