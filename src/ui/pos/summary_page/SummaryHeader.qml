import QtQuick
import Kelth.Controls
import Kelth.Pos

// The tab row in its band with the print button, and the filter bar below
// it on the order tabs.
Column {
    id: header
    objectName: "SummaryHeader"
    required property SummaryPageController controller
    readonly property real wf: DesignScale.widthFactor

    Rectangle {
        width: header.width
        height: 100 * header.wf
        color: Theme.primaryLight
        Row {
            id: tabs
            x: 210 * header.wf
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: header.controller.tabs
                SummaryHeaderButton {
                    required property var modelData
                    required property int index
                    label: I18n.tr(modelData.label)
                    value: modelData.value
                    position: index
                    count: 5
                    selected: header.controller.tab === modelData.value
                    width: (header.width - 420 * header.wf) / 5
                    onTapped: header.controller.selectTab(modelData.value)
                }
            }
        }
        Rectangle {
            objectName: "summaryPrint"
            visible: !header.controller.payoutTab
            anchors.right: parent.right
            anchors.rightMargin: 30 * header.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 70 * header.wf
            height: width
            radius: 8 * header.wf
            color: printTap.pressed ? Theme.primaryDark : Theme.primary
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62165
                color: "white"
                font.pixelSize: 36 * header.wf
            }
            TapArea { id: printTap; onClicked: header.controller.print() }
        }
    }
    Loader {
        active: !header.controller.payoutTab && header.controller.filter !== null
        visible: active
        width: header.width
        height: active ? 100 * header.wf : 0
        sourceComponent: Component { SummaryPageFilter { filter: header.controller.filter } }
    }
}
