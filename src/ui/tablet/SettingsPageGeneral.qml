import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The settings' General section: the working mode, the panel of that mode
// and the save bar. Every value comes from the section's working copy.
Item {
    id: section
    objectName: "SettingsPageGeneral"
    property TabletSettingsGeneralController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property string mode: controller ? controller.mode : ""

    component Title: KelthText {
        x: 48 * section.u
        color: "#212121"
        font.pixelSize: 40 * section.u
        font.weight: Font.Bold
    }
    // A labelled row with its control at the right.
    component Row_: Item {
        id: row
        property string label
        default property alias control: holder.data
        width: section.width
        height: 138 * section.u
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
            width: 720 * section.u
            height: childrenRect.height
        }
    }
    // The table box with its pen button.
    component TableBox: Row {
        id: box
        property string name
        signal pick()
        anchors.right: parent ? parent.right : undefined
        spacing: 16 * section.u
        Rectangle {
            objectName: box.objectName + "_name"
            width: 400 * section.u
            height: Math.max(80 * section.u, DesignScale.minTapTarget)
            radius: 8 * section.u
            border.width: Math.max(1, 2 * section.u)
            border.color: "#BDBDBD"
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 32 * section.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: box.name
                font.pixelSize: 30 * section.u
            }
        }
        Rectangle {
            objectName: box.objectName + "_pen"
            width: Math.max(80 * section.u, DesignScale.minTapTarget)
            height: width
            radius: 8 * section.u
            color: Theme.primary
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2F3
                color: "white"
                font.pixelSize: 40 * section.u
            }
            MouseArea { anchors.fill: parent; onClicked: box.pick() }
        }
    }

    Column {
        id: body
        width: parent.width
        y: 40 * section.u
        spacing: 24 * section.u

        Title { text: I18n.tr("tabletSettings.mode") }
        Row {
            objectName: "settingsModes"
            x: 48 * section.u
            Repeater {
                model: section.controller ? section.controller.modeLabels : []
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    readonly property bool current: !!(section.controller && section.controller.modeIndex === index)
                    objectName: "settingsMode_" + index
                    width: (section.width - 96 * section.u) / 4
                    height: Math.max(90 * section.u, DesignScale.minTapTarget)
                    color: current ? Theme.primary : "white"
                    border.width: Math.max(1, 2 * section.u)
                    border.color: Theme.primary
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 16 * section.u
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        text: I18n.tr(modelData)
                        color: parent.current ? "white" : Theme.primary
                        font.pixelSize: 28 * section.u
                    }
                    MouseArea { anchors.fill: parent; onClicked: section.controller.selectMode(index) }
                }
            }
        }

        Column {
            objectName: "SettingsPageGeneralSelfOrderingSetting"
            visible: section.mode === "selfOrder"
            width: parent.width
            Title { text: I18n.tr("tabletSettings.functionSetting") }
            SettingsPageToggleWidget {
                objectName: "settingsAcceptCard"
                label: I18n.tr("tabletSettings.acceptCreditCardPayment")
                value: section.controller ? section.controller.acceptCreditCardPayment : false
                onChanged: value => section.controller.setAcceptCreditCardPayment(value)
            }
        }

        Column {
            objectName: "SettingsPageGeneralStaffOrderingSetting"
            visible: section.mode === "staffOrder"
            width: parent.width
            Title { text: I18n.tr("tabletSettings.functionSetting") }
            Row_ {
                visible: !!(section.controller && section.controller.staffReady)
                label: I18n.tr("tabletSettings.employeeServed")
                SettingsDropdown {
                    objectName: "settingsStaff"
                    anchors.right: parent.right
                    width: 560 * section.u
                    items: section.controller ? section.controller.staffLabels : []
                    currentIndex: section.controller ? section.controller.staffIndex : -1
                    onChosen: index => section.controller.chooseStaff(index)
                }
            }
            SettingsPageToggleWidget {
                objectName: "settingsLockTable"
                label: I18n.tr("tabletSettings.lockTable")
                value: section.controller ? section.controller.lockTable : false
                onChanged: value => section.controller.setLockTable(value)
            }
            Row_ {
                visible: !!(section.controller && section.controller.lockTable)
                label: I18n.tr("tabletSettings.tableNumber")
                TableBox {
                    objectName: "settingsLockedTable"
                    name: section.controller ? section.controller.lockedTableName : ""
                    onPick: section.controller.pickLockedTable()
                }
            }
            SettingsPageToggleWidget {
                objectName: "settingsStaffAcceptCard"
                label: I18n.tr("tabletSettings.acceptCreditCardPayment")
                value: section.controller ? section.controller.acceptCreditCardPayment : false
                onChanged: value => section.controller.setAcceptCreditCardPayment(value)
            }
        }

        Column {
            objectName: "SettingsPageGeneralUserTableSideSetting"
            visible: section.mode === "useTableSide"
            width: parent.width
            Title { text: I18n.tr("tabletSettings.functionSetting") }
            Row_ {
                label: I18n.tr("tabletSettings.tableNumber")
                TableBox {
                    objectName: "settingsUserTable"
                    name: section.controller ? section.controller.userLockedTableName : ""
                    onPick: section.controller.pickUserLockedTable()
                }
            }
            SettingsPageToggleWidget {
                objectName: "settingsDirectKitchen"
                label: I18n.tr("tabletSettings.directSendKitchen")
                value: section.controller ? section.controller.directSendKitchen : false
                onChanged: value => section.controller.setDirectSendKitchen(value)
            }
            Row_ {
                visible: !!(section.controller && section.controller.terminalsReady)
                label: I18n.tr("tabletSettings.callServiceSendTo")
                MultiSelectDropdown {
                    objectName: "settingsServiceTerminals"
                    anchors.right: parent.right
                    width: 720 * section.u
                    unit: section.u
                    itemPrefix: "settingsTerminal"
                    list: section.controller ? section.controller.terminals : null
                }
            }
        }
    }

    Rectangle {
        objectName: "SettingsPageGeneralFooter"
        visible: !Qt.inputMethod.visible
        anchors.bottom: parent.bottom
        width: parent.width
        height: 160 * section.u
        color: "white"
        Rectangle { width: parent.width; height: Math.max(1, 2 * section.u); color: "#E0E0E0" }
        Rectangle {
            objectName: "settingsGeneralSave"
            readonly property bool enabledNow: !!(section.controller && section.controller.saveEnabled)
            anchors.right: parent.right
            anchors.rightMargin: 48 * section.u
            anchors.verticalCenter: parent.verticalCenter
            width: 300 * section.u
            height: Math.max(96 * section.u, DesignScale.minTapTarget)
            radius: 10 * section.u
            color: enabledNow ? Theme.primary : "#BDBDBD"
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("tabletSettings.save")
                color: "white"
                font.pixelSize: 34 * section.u
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                enabled: parent.enabledNow
                onClicked: section.controller.save()
            }
        }
    }
}
