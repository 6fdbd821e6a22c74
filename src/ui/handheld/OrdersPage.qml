import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Handheld

// "/orders": the business day's dine-in orders as cards in two columns,
// in four tabs by status (tapped or swiped); a card opens its preview.
Rectangle {
    id: page
    objectName: "OrdersPage"
    property HandheldOrdersController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    // A record's word (type, status) in the window's language where the language files have it.
    function shown(key, fallback) { const t = key ? I18n.tr(key) : ""; return t && t !== key ? t : fallback }
    readonly property var tabKeys: ["allOrders", "openOrders", "closedOrders", "voidOrders"]
    color: "#eeeeee"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "ordersBack"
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
            width: parent.width - 300 * page.wf
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: I18n.tr("orders")
            color: "white"
            font.bold: true
            font.pixelSize: 36 * page.ff
        }
        KelthIcon {
            objectName: "ordersRefresh"
            anchors.right: parent.right
            anchors.rightMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF021  // refresh
            color: "white"
            font.pixelSize: 44 * page.ff
            MouseArea { anchors.fill: parent; anchors.margins: -30 * page.ff; onClicked: page.controller.refresh() }
        }
    }

    DualRingSpinner {
        objectName: "ordersSpinner"
        anchors.centerIn: parent
        width: 120 * page.wf
        height: width
        color: Theme.primary
        visible: !page.controller || !page.controller.loaded
        running: visible
    }

    Row {
        id: tabs
        objectName: "ordersTabs"
        visible: page.controller && page.controller.loaded
        anchors.top: bar.bottom
        width: parent.width
        height: 90 * page.hf
        Repeater {
            model: page.tabKeys
            delegate: Rectangle {
                objectName: "ordersTab_" + index
                width: tabs.width / page.tabKeys.length
                height: tabs.height
                color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 12 * page.wf
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr(modelData)
                    color: "white"
                    opacity: page.controller && page.controller.tab === index ? 1 : 0.7
                    font.bold: page.controller && page.controller.tab === index
                    font.pixelSize: 26 * page.ff
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 16 * page.ff
                }
                Rectangle {
                    visible: page.controller && page.controller.tab === index
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 6 * page.hf
                    color: "white"
                }
                MouseArea { anchors.fill: parent; onClicked: page.controller.setTab(index) }
            }
        }
    }

    QQC.SwipeView {
        id: views
        objectName: "ordersViews"
        visible: tabs.visible
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        currentIndex: page.controller ? page.controller.tab : 0
        onCurrentIndexChanged: if (page.controller) page.controller.setTab(currentIndex)
        Repeater {
            model: page.tabKeys.length
            delegate: GridView {
                id: grid
                readonly property bool current: index === views.currentIndex
                objectName: current ? "ordersGrid" : "ordersGrid_" + index
                clip: true
                leftMargin: 10 * page.wf
                topMargin: 10 * page.hf
                cellWidth: (views.width - 20 * page.wf) / 2
                cellHeight: cellWidth / 0.8
                model: current && page.controller ? page.controller.cards : []
                delegate: Item {
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        objectName: "orderCard_" + modelData.id
                        anchors.fill: parent
                        anchors.margins: 10 * page.wf
                        radius: 10 * page.wf
                        color: "white"
                        clip: true
                        Rectangle {
                            id: band
                            width: parent.width
                            height: 70 * page.hf
                            radius: 10 * page.wf
                            color: modelData.color !== "" ? modelData.color : Theme.primary
                            // White on the status colour, but dark where the colour is too light to read white on.
                            readonly property bool light: 0.299 * color.r + 0.587 * color.g + 0.114 * color.b > 0.7
                            KelthText {
                                anchors.centerIn: parent
                                width: parent.width - 20 * page.wf
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: page.shown(modelData.typeKey, modelData.type)
                                color: band.light ? "#222222" : "white"
                                font.bold: true
                                font.pixelSize: 28 * page.ff
                            }
                        }
                        Column {
                            objectName: "orderCardRows"
                            anchors.top: band.bottom
                            anchors.topMargin: 14 * page.hf
                            x: 20 * page.wf
                            width: parent.width - 40 * page.wf
                            spacing: 12 * page.hf
                            Repeater {
                                model: [
                                    { glyph: 0xF319, text: modelData.number },
                                    { glyph: 0xF2DB, text: modelData.time },
                                    { glyph: 0xF323, text: modelData.server },
                                    { glyph: 0xF2C5, text: modelData.total }
                                ].concat(modelData.table !== "" ? [{ glyph: 0xF30B, text: modelData.table }] : [])
                                delegate: Row {
                                    objectName: "orderCardRow"
                                    spacing: 12 * page.wf
                                    KelthIcon {
                                        width: 36 * page.wf
                                        codePoint: modelData.glyph
                                        color: "#666666"
                                        font.pixelSize: 26 * page.ff
                                    }
                                    KelthText {
                                        width: 220 * page.wf
                                        elide: Text.ElideRight
                                        text: modelData.text
                                        color: "#222222"
                                        font.pixelSize: 26 * page.ff
                                    }
                                }
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: page.controller.openOrder(modelData.id) }
                    }
                }
            }
        }
    }
}
