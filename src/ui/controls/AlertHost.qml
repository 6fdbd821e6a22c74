import QtQuick
import Kelth.Controls

// The window's dialogs, toast and busy overlay over the current screen, as
// DialogService holds them. It lays itself over its parent; put it last in
// the window.
Item {
    id: host
    objectName: "alertHost"
    anchors.fill: parent
    z: 1000
    readonly property real u: DesignScale.fontFactor

    // The dialogs, bottom to top, each over its own darkened barrier: the
    // window's alerts and questions, and the dialogs with a body of their
    // caller's (made with the properties they were opened with; the body's
    // `done(value)` closes it).
    Repeater {
        model: DialogService.stack
        delegate: Item {
            id: entry
            required property var dialog
            readonly property bool isBody: dialog.kind === "body"
            objectName: isBody ? "bodyDialog" : "alertEntry"
            width: host.width
            height: host.height

            Rectangle {
                objectName: entry.isBody ? "bodyDialogMask" : "alertMask"
                anchors.fill: parent
                color: "#80000000"
                MouseArea {
                    objectName: entry.isBody ? "bodyDialogBarrier" : "alertBarrier"
                    anchors.fill: parent
                    onClicked: DialogService.barrierTapped(entry.dialog.id)
                }
            }
            // A tap on the card itself is no tap outside.
            MouseArea { anchors.fill: entry.isBody ? bodyCard : card }
            Loader {
                id: card
                objectName: "alertCard"
                active: !entry.isBody
                anchors.horizontalCenter: parent.horizontalCenter
                y: entry.dialog.form === "risingPopup" ? parent.height - height : (parent.height - height) / 2
                sourceComponent: entry.dialog.kind === "confirmAlert" ? confirmAlert
                                 : entry.dialog.kind === "confirmDialog" || entry.dialog.kind === "notice" ? question
                                 : entry.dialog.kind === "passcode" ? passcode
                                 : statusAlert
            }
            Loader {
                id: bodyCard
                objectName: "bodyDialogCard"
                anchors.centerIn: parent
                width: !entry.isBody ? 0
                       : entry.dialog.horizontalInset > 0
                       ? host.width - 2 * entry.dialog.horizontalInset * DesignScale.widthFactor
                       : entry.dialog.width > 0 ? entry.dialog.width * DesignScale.widthFactor
                       : (item ? item.implicitWidth : 0)
                height: item ? item.implicitHeight : 0
                Component.onCompleted: if (entry.isBody) setSource(entry.dialog.url, entry.dialog.properties)
            }
            Connections {
                target: bodyCard.item
                ignoreUnknownSignals: true
                function onDone(value) { DialogService.answer(entry.dialog.id, value) }
            }
            Component {
                id: statusAlert
                StatusAlert {
                    message: entry.dialog.message
                    statusColor: entry.dialog.statusColor
                    cardColor: entry.dialog.cardColor
                    icon: entry.dialog.icon
                    iconAtTop: entry.dialog.iconAtTop
                    widthFraction: entry.dialog.widthFraction
                    screenWidth: host.width
                    onOk: DialogService.answer(entry.dialog.id, "ok")
                }
            }
            Component {
                id: confirmAlert
                ConfirmAlert {
                    message: entry.dialog.message
                    screenWidth: host.width
                    onYes: DialogService.answer(entry.dialog.id, true)
                    onDismissed: DialogService.answer(entry.dialog.id, undefined)
                }
            }
            Component {
                id: question
                ConfirmDialog {
                    title: entry.dialog.title
                    content: entry.dialog.message
                    // Keys of the language files.
                    noText: I18n.tr(entry.dialog.noText)
                    yesText: I18n.tr(entry.dialog.yesText)
                    designWidth: entry.dialog.minWidth
                    onAnswered: (yes) => DialogService.answer(entry.dialog.id, yes)
                }
            }
            Component {
                id: passcode
                PasscodeDialog {
                    form: entry.dialog.form
                    onDismissed: DialogService.answer(entry.dialog.id, undefined)
                }
            }
        }
    }

    // The slot: the busy overlay, black-masked (swallowing every touch) or
    // over a screen that stays usable.
    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: DialogService.busyVisible
        color: DialogService.busyMasked ? "#80000000" : "transparent"
        MouseArea {
            objectName: "busyMask"
            anchors.fill: parent
            enabled: DialogService.busyMasked
        }
        Rectangle {
            objectName: "busyBox"
            anchors.centerIn: parent
            width: busyColumn.implicitWidth + 48 * host.u
            height: busyColumn.implicitHeight + 48 * host.u
            radius: 5
            color: "white"
            Column {
                id: busyColumn
                anchors.centerIn: parent
                spacing: 16 * host.u
                DualRingSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60 * host.u
                    height: width
                    color: "#056584"
                    running: DialogService.busyVisible
                }
                KelthText {
                    objectName: "busyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: text.length > 0
                    width: Math.min(implicitWidth, host.width * 0.6)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: DialogService.busyText
                    color: "#056584"
                    font.pixelSize: 24 * host.u
                }
                // The wait's end on this screen, when it offers one.
                Button {
                    objectName: "busyCancel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: DialogService.busyCancelText.length > 0
                    width: Math.max(160 * host.u, 40)
                    height: Math.max(56 * host.u, 40)
                    text: DialogService.busyCancelText
                    fontSize: Math.max(20 * host.u, 12)
                    borderRadius: 5 * host.u
                    backgroundColor: "#056584"
                    borderColor: "#056584"
                    elevation: 0
                    onPressed: DialogService.cancelBusy()
                }
            }
        }
    }

    // The slot: the toast, a dark pill without a mask.
    Rectangle {
        objectName: "toast"
        visible: DialogService.toastVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: DialogService.toastPosition === DialogService.Top ? 60 * host.u
           : DialogService.toastPosition === DialogService.Bottom ? parent.height - height - 60 * host.u
           : (parent.height - height) / 2
        width: Math.min(toastText.implicitWidth + 80 * host.u, parent.width * 0.8)
        height: toastText.implicitHeight + 36 * host.u
        radius: Math.min(50, height / 2)
        color: "black"
        KelthText {
            id: toastText
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width * 0.8 - 80 * host.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: DialogService.toastText
            color: "white"
            font.pixelSize: 26 * host.u
        }
    }
}
