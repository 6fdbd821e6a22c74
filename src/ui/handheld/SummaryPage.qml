import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Handheld

// "/summary": the business day's rows of the selected status and their
// totals, in four tabs (tapped or swiped); each tab change loads anew.
Rectangle {
    id: page
    objectName: "SummaryPage"
    property HandheldSummaryController controller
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
            objectName: "summaryBack"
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
            text: I18n.tr("summary")
            color: "white"
            font.bold: true
            font.pixelSize: 36 * page.ff
        }
    }

    DualRingSpinner {
        objectName: "summarySpinner"
        anchors.centerIn: parent
        width: 120 * page.wf
        height: width
        color: Theme.primary
        visible: !page.controller || !page.controller.loaded
        running: visible
    }

    Row {
        id: tabs
        objectName: "summaryTabs"
        visible: page.controller && page.controller.loaded
        anchors.top: bar.bottom
        width: parent.width
        height: 90 * page.hf
        Repeater {
            model: page.tabKeys
            delegate: Rectangle {
                objectName: "summaryTab_" + index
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
        objectName: "summaryViews"
        visible: tabs.visible
        anchors.top: tabs.bottom
        anchors.bottom: totals.top
        width: parent.width
        clip: true
        currentIndex: page.controller ? page.controller.tab : 0
        onCurrentIndexChanged: if (page.controller) page.controller.setTab(currentIndex)
        Repeater {
            model: page.tabKeys.length
            delegate: ListView {
                readonly property bool current: index === views.currentIndex
                objectName: current ? "summaryList" : "summaryList_" + index
                clip: true
                spacing: 1
                model: current && page.controller ? page.controller.rows : []
                delegate: Rectangle {
                    objectName: "summaryRow_" + index
                    width: ListView.view.width
                    height: 120 * page.hf
                    color: "white"
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 24 * page.wf
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.42
                        spacing: 6 * page.hf
                        KelthText {
                            objectName: "summaryRowNumber"
                            width: parent.width
                            elide: Text.ElideRight
                            text: I18n.tr("orderNum") + ": " + modelData.number + modelData.count
                            font.bold: true
                            font.pixelSize: 26 * page.ff
                            color: "#222222"
                        }
                        KelthText {
                            objectName: "summaryRowTable"
                            visible: modelData.table !== ""
                            width: parent.width
                            elide: Text.ElideRight
                            text: I18n.tr("table") + modelData.table
                            font.pixelSize: 24 * page.ff
                            color: "#555555"
                        }
                    }
                    KelthText {
                        objectName: "summaryRowStatus"
                        x: parent.width * 0.46
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.22
                        elide: Text.ElideRight
                        // A longer word ("Combinado") shrinks toward the floor before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        text: page.shown(modelData.statusKey, modelData.status)
                        font.bold: true
                        font.pixelSize: 26 * page.ff
                        color: modelData.paid ? Theme.primary : "#757575"
                    }
                    Column {
                        anchors.right: parent.right
                        anchors.rightMargin: 24 * page.wf
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.28
                        spacing: 6 * page.hf
                        KelthText {
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            text: modelData.total
                            font.bold: true
                            font.pixelSize: 26 * page.ff
                            color: "#222222"
                        }
                        KelthText {
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            text: page.shown(modelData.typeKey, modelData.type)
                            font.pixelSize: 24 * page.ff
                            color: "#555555"
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: totals
        objectName: "summaryTotals"
        visible: tabs.visible
        anchors.bottom: parent.bottom
        width: parent.width
        height: 300 * page.hf
        color: Theme.primary
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 30 * page.wf
            anchors.rightMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12 * page.hf
            Repeater {
                model: page.controller ? [
                    { name: "totalOrders", key: "totalOrders", value: page.controller.totalOrders },
                    { name: "totalPaid", key: "totalPaid", value: page.controller.totalPaid },
                    { name: "totalTips", key: "totalTips", value: page.controller.totalTips },
                    { name: "openOrders", key: "openOrders", value: page.controller.openOrders }
                ] : []
                delegate: Item {
                    objectName: "summaryTotal_" + modelData.name
                    width: parent.width
                    height: 56 * page.hf
                    KelthText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.6
                        elide: Text.ElideRight
                        text: I18n.tr(modelData.key) + ": "
                        color: "white"
                        font.pixelSize: 28 * page.ff
                        fontSizeMode: Text.VerticalFit
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                    }
                    KelthText {
                        objectName: "summaryTotalValue_" + modelData.name
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.value
                        color: "white"
                        font.bold: true
                        font.pixelSize: 28 * page.ff
                    }
                }
            }
        }
    }
}
