import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The split by dish: pages of the original-order card beside up to three
// checks and the add-more tile, swiped by hand; the dots under them while a
// page is full.
Item {
    id: view
    objectName: "SplitDishView"
    property HandheldSplitDishController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool dots: controller && controller.checksOnPage >= 3

    component LineRow: Rectangle {
        id: lineRow
        property var line
        property bool inCheck: false
        property string checkNumber
        readonly property var row: line || ({})
        readonly property bool isBreak: !!row.breakLine
        width: parent ? parent.width : 0
        height: isBreak ? 6 * view.hf : Math.max(texts.implicitHeight + 12 * view.hf, 44)
        color: row.selected ? Theme.primaryLight : "white"
        Rectangle {
            visible: lineRow.isBreak
            anchors.centerIn: parent
            width: parent.width
            height: 3
            color: "#9e9e9e"
        }
        Rectangle {
            visible: !!lineRow.row.placed
            width: 3
            height: parent.height
            color: Theme.primaryDark
        }
        KelthText {
            visible: !lineRow.isBreak
            x: 6 * view.wf
            y: 6 * view.hf
            width: parent.width * 0.15 + 20 * view.wf
            text: lineRow.row.quantity || ""
            font.bold: true
            font.pixelSize: 20 * view.ff
            color: Theme.primary
        }
        Column {
            id: texts
            visible: !lineRow.isBreak
            x: parent.width * 0.15 + 28 * view.wf
            y: 6 * view.hf
            width: parent.width * 0.85 - 34 * view.wf
            KelthText {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: lineRow.row.name || ""
                font.bold: true
                font.pixelSize: 18 * view.ff
                color: "black"
            }
            Repeater {
                model: lineRow.row.texts || []
                delegate: KelthText {
                    required property string modelData
                    width: texts.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: modelData
                    font.pixelSize: 15 * view.ff
                    color: "#424242"
                }
            }
        }
        TapArea {
            enabled: !lineRow.isBreak
            onClicked: {
                if (!view.controller) return
                if (lineRow.inCheck) view.controller.removeSplitItemOnClicked(lineRow.checkNumber, lineRow.row.id)
                else view.controller.originalItemOnClicked(lineRow.row.id)
            }
        }
    }

    component OriginalCard: Rectangle {
        color: "white"
        border.color: "#e0e0e0"
        clip: true
        Rectangle {
            id: originalBand
            width: parent.width
            height: 60 * view.hf
            color: Theme.textSelection
            KelthText {
                anchors.fill: parent
                anchors.margins: 6 * view.wf
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                text: I18n.tr("originalOrder")
                font.bold: true
                font.pixelSize: 22 * view.ff
                color: "white"
            }
        }
        Flickable {
            anchors.top: originalBand.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 1
            x: 1
            width: parent.width - 2
            contentHeight: seats.height
            clip: true
            Column {
                id: seats
                width: parent.width
                Repeater {
                    model: view.controller ? view.controller.original : []
                    delegate: Column {
                        required property int index
                        required property var modelData
                        width: seats.width
                        Rectangle { visible: index > 0; width: parent.width; height: 2; color: "#bdbdbd" }
                        Repeater {
                            model: modelData.lines
                            delegate: LineRow {
                                required property var modelData
                                objectName: "splitOriginalLine_" + modelData.id
                                line: modelData
                            }
                        }
                    }
                }
            }
        }
    }

    component CheckCard: Rectangle {
        id: checkCard
        property var check: ({})
        objectName: "splitCheck_" + (check.number || "")
        color: "white"
        border.color: Theme.primary
        clip: true
        // A tap beside the lines puts the selection into the check.
        TapArea { onClicked: if (view.controller) view.controller.splitItemClicked(checkCard.check.number) }
        Rectangle {
            id: checkBand
            width: parent.width
            height: 60 * view.hf
            color: Theme.primary
            LeftRightText {
                anchors.fill: parent
                anchors.margins: 6 * view.wf
                leftText: checkCard.check.title
                rightText: checkCard.check.table
                color: "white"
                bold: true
                fontSize: 18 * view.ff
            }
        }
        Flickable {
            anchors.top: checkBand.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 1
            x: 1
            width: parent.width - 2
            contentHeight: Math.max(height, checkLines.height)
            clip: true
            TapArea {
                width: parent.width
                height: Math.max(parent.height, checkLines.height)
                anchors.fill: undefined
                onClicked: if (view.controller) view.controller.splitItemClicked(checkCard.check.number)
            }
            Column {
                id: checkLines
                width: parent.width
                Repeater {
                    model: checkCard.check.lines || []
                    delegate: LineRow {
                        required property var modelData
                        objectName: "splitCheckLine_" + checkCard.check.number + "_" + modelData.id
                        line: modelData
                        inCheck: true
                        checkNumber: checkCard.check.number
                    }
                }
            }
        }
    }

    component AddMoreTile: Rectangle {
        objectName: "splitAddMore"
        color: "white"
        Canvas {
            anchors.fill: parent
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.setLineDash([3, 1])
                ctx.strokeStyle = "#9e9e9e"
                ctx.lineWidth = 2
                ctx.strokeRect(1, 1, width - 2, height - 2)
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 8 * view.hf
            KelthIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: 0xF3CE  // plus
                color: Theme.primary
                font.pixelSize: 60 * view.ff
            }
            KelthText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: I18n.tr("addMore")
                font.bold: true
                font.pixelSize: 24 * view.ff
                color: Theme.primary
            }
        }
        TapArea { onClicked: if (view.controller) view.controller.newCheck() }
    }

    ListView {
        id: pager
        objectName: "splitDishPager"
        anchors.top: parent.top
        anchors.bottom: dotsRow.top
        width: parent.width
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: view.controller ? view.controller.pages : []
        onCurrentIndexChanged: if (view.controller) view.controller.currentPage = currentIndex
        delegate: Grid {
            id: cells
            required property int index
            required property var modelData
            objectName: "splitDishPage_" + index
            width: pager.width
            height: pager.height
            columns: 2
            padding: 10 * view.wf
            spacing: 10 * view.wf
            readonly property real cellW: (width - 2 * padding - spacing) / 2
            readonly property real cellH: (height - 2 * padding - spacing) / 2
            OriginalCard { width: cells.cellW; height: cells.cellH }
            Repeater {
                model: cells.modelData.checks
                delegate: CheckCard {
                    required property var modelData
                    check: modelData
                    width: cells.cellW
                    height: cells.cellH
                }
            }
            Loader {
                active: cells.modelData.addMore
                width: cells.cellW
                height: cells.cellH
                sourceComponent: AddMoreTile {}
            }
        }
    }

    Row {
        id: dotsRow
        objectName: "splitDishDots"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: view.dots ? 40 * view.hf : 0
        visible: view.dots
        spacing: 12 * view.wf
        Repeater {
            model: view.dots ? view.controller.pageCount + 1 : 0
            delegate: Rectangle {
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                width: 16 * view.wf
                height: width
                radius: width / 2
                color: Theme.primaryDark
                opacity: index === pager.currentIndex ? 0.9 : 0.4
            }
        }
    }
}
