import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The menu browser: three pages side by side that only the controller
// turns (menus and categories, items, options of the selected line).
Item {
    id: view
    objectName: "MenuDetailView"
    required property HandheldMenuDetailController controller
    // The sheet's scroll: page 1 scrolls on it, so a drag there moves the sheet too.
    property Flickable sheetFlickable: null
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real gap: 10 * wf
    readonly property real cellWidth: Math.floor((width - 4 * gap) / 3) - 1
    readonly property real cellHeight: Math.max(44, cellWidth / 2)
    readonly property real fs: Math.max(12, 22 * ff)
    clip: true

    // The pages turn when the controller turns them; a new size only moves them.
    function place() {
        turn.stop()
        // The controller goes before the view when the page closes.
        if (!view.controller) return
        pages.x = -view.controller.page * view.width
    }
    onWidthChanged: place()
    Component.onCompleted: place()
    Connections {
        target: view.controller
        function onPageChanged() {
            turn.stop()
            turn.from = pages.x
            turn.to = -view.controller.page * view.width
            turn.duration = view.controller.pageDuration
            turn.easing.type = view.controller.pageDuration > 100 ? Easing.InQuad : Easing.Linear
            turn.start()
        }
    }
    NumberAnimation { id: turn; target: pages; property: "x" }

    Row {
        id: pages
        objectName: "menuPages"
        height: view.height

        // Page 1: menus, a divider with more than one menu, categories.
        Flickable {
            id: menuPage
            objectName: "menuPage"
            width: view.width
            height: view.height
            contentHeight: menuColumn.implicitHeight + 2 * view.gap
            boundsBehavior: Flickable.StopAtBounds
            interactive: view.sheetFlickable === null
            Column {
                id: menuColumn
                x: view.gap
                y: view.gap
                width: view.width - 2 * view.gap
                spacing: view.gap
                Flow {
                    width: parent.width
                    spacing: view.gap
                    Repeater {
                        model: view.controller.menus
                        MenuCell {
                            required property var modelData
                            required property int index
                            objectName: "menuCell_" + index
                            text: modelData.name
                            chosen: modelData.chosen
                            onTapped: view.controller.menusOnSelected(index)
                        }
                    }
                }
                Rectangle {
                    objectName: "menuDivider"
                    visible: view.controller.showDivider
                    width: parent.width
                    height: 2
                    color: "black"
                }
                Flow {
                    width: parent.width
                    spacing: view.gap
                    Repeater {
                        model: view.controller.categories
                        MenuCell {
                            required property var modelData
                            required property int index
                            objectName: "categoryCell_" + index
                            text: modelData.name
                            chosen: modelData.chosen
                            onTapped: view.controller.categoryOnSelected(index)
                        }
                    }
                }
            }
        }

        // Page 2: "Previous", then the items; the grid takes no drag.
        Item {
            objectName: "itemPage"
            width: view.width
            height: view.height
            Flow {
                x: view.gap
                y: view.gap
                width: view.width - 2 * view.gap
                spacing: view.gap
                MenuCell {
                    objectName: "previousCell"
                    glyph: 62296
                    text: I18n.tr("Previous")
                    onTapped: view.controller.previous()
                }
                Repeater {
                    model: view.controller.items
                    MenuCell {
                        required property var modelData
                        required property int index
                        objectName: "itemCell_" + index
                        text: modelData.name
                        bold: true
                        enabled: !view.controller.busy
                        onTapped: view.controller.tapItem(index)
                    }
                }
            }
        }

        // Page 3: the options of the selected line, built only while shown.
        Item {
            objectName: "optionPage"
            width: view.width
            height: view.height
            Loader {
                anchors.fill: parent
                active: view.controller.options !== null
                sourceComponent: FullScreenModifierPage { controller: view.controller.options }
            }
        }
    }

    component MenuCell: Rectangle {
        id: cell
        property string text
        property int glyph: 0
        property bool chosen: false
        property bool bold: false
        signal tapped()
        width: view.cellWidth
        height: view.cellHeight
        radius: 6
        color: chosen ? Theme.primaryDark : "white"
        border.width: chosen ? 0 : 1
        border.color: "#bdbdbd"
        opacity: enabled ? 1 : 0.6
        Row {
            anchors.centerIn: parent
            spacing: 8 * view.wf
            KelthIcon {
                visible: cell.glyph !== 0
                anchors.verticalCenter: parent.verticalCenter
                codePoint: cell.glyph
                color: cell.chosen ? "white" : "#212121"
                font.pixelSize: view.fs
            }
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, cell.width - 16 * view.wf - (cell.glyph !== 0 ? view.fs + 8 * view.wf : 0))
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: cell.text
                color: cell.chosen ? "white" : "#212121"
                font.bold: cell.bold
                font.pixelSize: view.fs
            }
        }
        MouseArea { anchors.fill: parent; onClicked: cell.tapped() }
    }
}
