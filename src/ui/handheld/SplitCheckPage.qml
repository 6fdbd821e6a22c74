import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/split-check": the app bar with the back arrow, the three tabs, the
// shown tab's view and the two confirm buttons. Only the tab bar changes
// the tab.
Rectangle {
    id: page
    objectName: "SplitCheckPage"
    property HandheldSplitCheckController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property int tab: controller ? controller.tab : 0
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "splitBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            TapArea { anchors.fill: parent; reach: 30 * page.ff; onClicked: if (page.controller) page.controller.cancel() }
        }
    }

    Row {
        id: tabs
        anchors.top: bar.bottom
        width: parent.width
        height: 90 * page.hf
        Repeater {
            model: ["splitEvenly", "splitDish", "splitCustom"]
            delegate: Rectangle {
                required property int index
                required property string modelData
                objectName: "splitTab_" + index
                width: tabs.width / 3
                height: tabs.height
                color: "white"
                KelthText {
                    anchors.fill: parent
                    anchors.margins: 6 * page.wf
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 12
                    text: I18n.tr(modelData)
                    font.bold: true
                    font.pixelSize: 28 * page.ff
                    color: page.tab === index ? Theme.primaryDark : "#616161"
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 5 * page.hf
                    color: Theme.primaryDark
                    visible: page.tab === index
                }
                TapArea { anchors.fill: parent; onClicked: if (page.controller) page.controller.selectTab(index) }
            }
        }
    }
    Rectangle {
        anchors.top: tabs.bottom
        width: parent.width
        height: 1
        color: "#e0e0e0"
    }

    Loader {
        id: shown
        objectName: "splitView"
        anchors.top: tabs.bottom
        anchors.topMargin: 1
        anchors.bottom: buttons.top
        width: parent.width
        // A new view for each tab: what the old one prepared goes with it.
        sourceComponent: !page.controller ? null
                       : page.controller.tab === 0 ? evenlyView
                       : page.controller.tab === 1 ? dishView : customView
    }
    // Each takes the shown view only while its tab is the shown one.
    Component { id: evenlyView; SplitEvenlyView { controller: page.controller && page.controller.tab === 0 ? page.controller.view : null } }
    Component { id: dishView; SplitDishView { controller: page.controller && page.controller.tab === 1 ? page.controller.view : null } }
    Component { id: customView; SplitCustomView { controller: page.controller && page.controller.tab === 2 ? page.controller.view : null } }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        height: 120 * page.hf
        Button {
            objectName: "splitConfirmPrint"
            width: buttons.width / 2
            height: buttons.height
            borderRadius: 0
            noBorder: true
            elevation: 0
            backgroundColor: Theme.primaryDark
            text: I18n.tr("confirmSplitPrint")
            bold: true
            fontSize: 30 * page.ff
            onPressed: if (page.controller) page.controller.confirmAndPrint()
        }
        Button {
            objectName: "splitConfirm"
            width: buttons.width / 2
            height: buttons.height
            borderRadius: 0
            noBorder: true
            elevation: 0
            backgroundColor: Theme.primary
            text: I18n.tr("confirmSplit")
            bold: true
            fontSize: 30 * page.ff
            onPressed: if (page.controller) page.controller.confirm()
        }
    }
}
