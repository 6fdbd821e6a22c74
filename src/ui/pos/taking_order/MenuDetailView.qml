import QtQuick
import Kelth.Controls
import Kelth.Pos

// The menu side: the menu book (menus, categories, item tiles, the inline
// options under them), or the full-screen modifiers, or the combo sections;
// the special requests over all of it.
Rectangle {
    id: view
    objectName: "MenuDetailView"
    required property MenuDetailController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(12, 16 * DesignScale.fontFactor)
    // On a small window the menu and category tiles keep a width and height
    // that hold two lines of the floor font; the rows wrap instead.
    readonly property real tileWidth: Math.max(95.99 * wf, 84)
    readonly property real lineHeight: Math.ceil(12 * 1.35)  // a line of the floor font
    readonly property bool categoryIcons: controller.showCategoryIcons
    color: "#FAFAFA"

    Item {
        id: book
        objectName: "menuBook"
        anchors.fill: parent
        anchors.margins: 8 * view.wf
        visible: view.controller.view === "menuBook"
        Flow {
            id: menus
            objectName: "menuRow"
            width: parent.width
            spacing: 5 * view.wf
            Repeater {
                model: view.controller.menus
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "menu_" + modelData.name
                    width: view.tileWidth; height: Math.max(40 * view.hf, 2 * view.lineHeight + 4); radius: 4
                    color: modelData.chosen ? Theme.primaryDark : Theme.primaryContainer
                    KelthText {
                        anchors.fill: parent; anchors.margins: 2
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                        fontSizeMode: Text.Fit; minimumPixelSize: 12
                        text: modelData.name
                        color: modelData.chosen ? "white" : "#222222"
                        font.pixelSize: view.fs
                    }
                    TapArea { onClicked: view.controller.chooseMenu(index) }
                }
            }
        }
        Flow {
            id: categories
            objectName: "categoryRow"
            anchors.top: menus.bottom
            anchors.topMargin: 8 * view.hf
            width: parent.width
            spacing: 5 * view.wf
            Repeater {
                model: view.controller.categories
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "category_" + modelData.name
                    readonly property color tint: modelData.color ? modelData.color : Theme.primaryDark
                    readonly property bool withIcon: view.categoryIcons && modelData.glyph > 0
                    readonly property real iconHeight: Math.max(24 * view.hf, 16)
                    // Every tile as tall as one with an icon and two lines, so the rows line up.
                    width: view.tileWidth
                    height: Math.max(60 * view.hf, (view.categoryIcons ? 16 : 0) + 2 * view.lineHeight + 4)
                    radius: 4
                    color: modelData.chosen ? tint : Theme.primaryContainer
                    border.color: tint
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 4
                        KelthIcon {
                            visible: parent.parent.withIcon
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: parent.parent.iconHeight
                            verticalAlignment: Text.AlignVCenter
                            codePoint: modelData.glyph
                            color: parent.parent.modelData.chosen ? "white" : parent.parent.tint
                            font.pixelSize: 22 * view.hf
                        }
                        KelthText {
                            // Broken between words; a long word shrinks to the floor, then ends in an ellipsis.
                            width: parent.width
                            height: parent.parent.height - (parent.parent.withIcon ? parent.parent.iconHeight : 0) - 4
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                            fontSizeMode: Text.Fit; minimumPixelSize: 12
                            maximumLineCount: parent.parent.withIcon ? 2 : 3
                            text: modelData.name
                            color: parent.parent.modelData.chosen ? "white" : parent.parent.tint
                            font.pixelSize: view.fs * 0.9
                        }
                    }
                    TapArea { onClicked: view.controller.chooseCategory(index) }
                }
            }
        }
        GridView {
            id: tiles
            objectName: "itemGrid"
            anchors.top: categories.bottom
            anchors.topMargin: 8 * view.hf
            anchors.bottom: mini.top
            width: parent.width
            cellWidth: (116.5 + 5) * view.wf
            cellHeight: (110 + 5) * view.hf
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.controller.items
            delegate: ItemButton {
                required property int index
                required name
                required shortName
                required imageUrl
                required priceText
                required tileColor
                required badge
                required soldOut
                objectName: "itemTile_" + name
                width: 116.5 * view.wf
                height: 110 * view.hf
                showImages: view.controller.items.showImages
                showPrices: view.controller.items.showPrices
                soldOutText: view.controller.soldOutText
                onTapped: view.controller.tapItem(index)
                onLongPressed: view.controller.longPressItem(index)
            }
        }
        Column {
            id: mini
            anchors.bottom: parent.bottom
            width: parent.width
            height: miniLoader.active ? implicitHeight : 0
            Rectangle { width: parent.width; height: miniLoader.active ? 1 : 0; color: Theme.primaryDark }
            Loader {
                id: miniLoader
                width: parent.width
                active: view.controller.miniModifier !== null
                sourceComponent: MiniModifierView { controller: view.controller.miniModifier }
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: view.controller.view === "fullModifier" && view.controller.fullModifier !== null
        sourceComponent: FullScreenModifierPage { controller: view.controller.fullModifier }
    }
    Loader {
        anchors.fill: parent
        active: view.controller.view === "comboSections" && view.controller.comboSections !== null
        sourceComponent: ComboSectionPage {
            controller: view.controller.comboSections
            soldOutText: view.controller.soldOutText
        }
    }
    Loader {
        anchors.fill: parent
        active: view.controller.specialRequest !== null
        sourceComponent: SpecialRequestPage { controller: view.controller.specialRequest }
    }
}
