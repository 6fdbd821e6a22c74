import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/terminal": general, server, printer, local-printer and device sections
// and the deactivation. Fixed English texts.
Rectangle {
    id: page
    objectName: "TerminalPage"
    property HandheldTerminalController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    color: "#eeeeee"

    // A drop-down that opens its choices below itself; `current` -1 shows none.
    component Choice: Column {
        id: choice
        property string name
        property var labels: []
        property int current: -1
        property bool open: false
        signal chosen(int index)
        width: parent ? parent.width : 0
        Rectangle {
            objectName: choice.name
            width: parent.width
            height: 80 * page.hf
            color: "white"
            border.color: "#cccccc"
            radius: 6 * page.wf
            KelthText {
                objectName: choice.name + "Text"
                anchors.left: parent.left
                anchors.leftMargin: 20 * page.wf
                anchors.right: arrow.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: choice.current >= 0 && choice.current < choice.labels.length ? choice.labels[choice.current] : ""
                font.pixelSize: 28 * page.ff
                color: "#222222"
            }
            KelthIcon {
                id: arrow
                anchors.right: parent.right
                anchors.rightMargin: 20 * page.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF33D  // chevron down
                font.pixelSize: 26 * page.ff
                color: "#666666"
            }
            MouseArea { anchors.fill: parent; onClicked: choice.open = !choice.open }
        }
        Repeater {
            model: choice.open ? choice.labels : []
            delegate: Rectangle {
                objectName: choice.name + "_" + index
                width: choice.width
                height: 72 * page.hf
                color: index === choice.current ? Theme.primaryLight : "white"
                border.color: "#e0e0e0"
                KelthText {
                    anchors.left: parent.left
                    anchors.leftMargin: 30 * page.wf
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: modelData
                    font.pixelSize: 28 * page.ff
                    color: "#222222"
                }
                MouseArea {
                    anchors.fill: parent
                    // The choice first: closing the list takes this row away.
                    onClicked: {
                        const picked = index
                        const list = choice
                        list.chosen(picked)
                        list.open = false
                    }
                }
            }
        }
    }
    component Header: KelthText {
        leftPadding: 30 * page.wf
        topPadding: 30 * page.hf
        bottomPadding: 12 * page.hf
        font.pixelSize: 28 * page.ff
        font.bold: true
        color: "#555555"
    }
    component Block: Rectangle {
        default property alias rows: inner.data
        width: page.width
        height: inner.implicitHeight + 30 * page.hf
        color: "white"
        Column {
            id: inner
            x: 30 * page.wf
            y: 15 * page.hf
            width: parent.width - 60 * page.wf
            spacing: 14 * page.hf
        }
    }
    component Line: Item {
        property string title
        property string value
        property string valueName
        width: parent ? parent.width : 0
        height: 70 * page.hf
        KelthText {
            id: lineTitle
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.6)
            elide: Text.ElideRight
            text: parent.title
            font.pixelSize: 28 * page.ff
            color: "#222222"
        }
        KelthText {
            objectName: parent.valueName
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - lineTitle.width - 20 * page.wf
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: parent.value
            font.pixelSize: 28 * page.ff
            color: "#555555"
        }
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "terminalBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            MouseArea { anchors.fill: parent; anchors.margins: -30 * page.ff; onClicked: HandheldShell.navigator.back() }
        }
        KelthText {
            anchors.centerIn: parent
            text: I18n.tr("handheldTerminal.title")
            color: "white"
            font.bold: true
            font.pixelSize: 36 * page.ff
        }
    }

    DualRingSpinner {
        objectName: "terminalSpinner"
        anchors.centerIn: parent
        width: 120 * page.wf
        height: width
        color: Theme.primary
        visible: !page.controller || !page.controller.started
        running: visible
    }

    Flickable {
        objectName: "terminalSections"
        visible: page.controller && page.controller.started
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: sections.implicitHeight + 40 * page.hf
        clip: true
        Column {
            id: sections
            width: parent.width
            Header { text: I18n.tr("handheldTerminal.general") }
            Block {
                Line { title: I18n.tr("handheldTerminal.branch"); value: page.controller ? page.controller.branchName : ""; valueName: "branchNameText" }
                Rectangle { width: parent.width; height: 1; color: "#dddddd" }
                Line { title: I18n.tr("handheldTerminal.terminalName"); value: page.controller ? page.controller.terminalName : ""; valueName: "terminalNameText" }
            }
            Header { text: I18n.tr("handheldTerminal.server") }
            Block {
                KelthText { text: I18n.tr("handheldTerminal.localServer"); font.pixelSize: 28 * page.ff; color: "#222222" }
                Choice {
                    name: "serverChoice"
                    labels: page.controller ? page.controller.servers : []
                    current: page.controller ? page.controller.serverIndex : -1
                    onChosen: (index) => page.controller.chooseServer(index)
                }
            }
            Header { text: I18n.tr("handheldTerminal.printers") }
            Block {
                KelthText { text: I18n.tr("handheldTerminal.receiptPrinter"); font.pixelSize: 28 * page.ff; color: "#222222" }
                Choice {
                    name: "printerTypeChoice"
                    labels: (page.controller ? page.controller.printerTypeLabels : []).map(key => I18n.tr(key))
                    current: page.controller ? page.controller.printerTypeIndex : -1
                    onChosen: (index) => page.controller.choosePrinterType(index)
                }
                KelthText {
                    visible: page.controller && page.controller.showsPrinterName
                    text: I18n.tr("handheldTerminal.printerName")
                    font.pixelSize: 28 * page.ff
                    color: "#222222"
                }
                Choice {
                    visible: page.controller && page.controller.showsPrinterName
                    name: "printerNameChoice"
                    labels: page.controller ? page.controller.printerNames : []
                    current: page.controller ? page.controller.printerIndex : -1
                    onChosen: (index) => page.controller.choosePrinter(index)
                }
            }
            Header {
                visible: page.controller && page.controller.localPrinterCount > 0
                text: I18n.tr("handheldTerminal.localPrinterSettings")
            }
            Block {
                visible: page.controller && page.controller.localPrinterCount > 0
                Repeater {
                    model: page.controller ? page.controller.localPrinterCount : 0
                    delegate: Line {
                        objectName: "localPrinterRow_" + index
                        title: I18n.tr("handheldTerminal.runnerPrinter")
                        value: I18n.tr("handheldTerminal.localPrinter")
                    }
                }
            }
            Item { width: 1; height: 20 * page.hf }
            Block {
                objectName: "paxSection"
                visible: page.controller && page.controller.paxDevice
                KelthText {
                    objectName: "deviceIpText"
                    text: I18n.tr("handheldTerminal.deviceIp") + (page.controller ? page.controller.deviceIp : "")
                    font.pixelSize: 28 * page.ff
                    color: "#222222"
                }
                Button {
                    objectName: "setStaticIp"
                    width: 300 * page.wf
                    height: 80 * page.hf
                    text: I18n.tr("handheldTerminal.staticIp")
                    fontSize: 26 * page.ff
                    onPressed: page.controller.setStaticIp()
                }
                KelthText {
                    objectName: "wifiText"
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: page.controller ? page.controller.wifiText : ""
                    font.pixelSize: 24 * page.ff
                    color: "#555555"
                }
            }
            Item { width: 1; height: 30 * page.hf }
            Button {
                objectName: "deactivateTerminal"
                x: 30 * page.wf
                width: page.width - 60 * page.wf
                height: 90 * page.hf
                text: I18n.tr("handheldTerminal.deactivate")
                bold: true
                fontSize: 30 * page.ff
                backgroundColor: Theme.error
                borderColor: Theme.error
                onPressed: page.controller.deactivate()
            }
        }
    }
}
