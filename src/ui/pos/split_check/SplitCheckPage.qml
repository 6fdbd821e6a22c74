import QtQuick
import Kelth.Controls
import Kelth.Pos

// The split-check page in the page frame: the methods' tab strip, the
// selected method's view, and the two confirm buttons under it.
PosMainContent {
    id: page
    objectName: "SplitCheckPage"
    required property SplitCheckPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    showBackButton: true

    Rectangle {
        anchors.fill: parent
        color: "white"

        Row {
            id: strip
            objectName: "splitTabs"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16 * page.hf
            spacing: 40 * page.wf
            Repeater {
                model: page.controller.tabs
                SplitTab {
                    required property var modelData
                    objectName: "splitTab_" + modelData.method
                    title: I18n.tr(modelData.key)
                    selected: page.controller.selected === modelData.method
                    onTapped: page.controller.tabHeader(modelData.method)
                }
            }
        }

        // Each view is made with its controller once; a tab change makes the next one.
        Loader {
            id: content
            objectName: "splitContent"
            anchors.top: strip.bottom
            anchors.topMargin: 16 * page.hf
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16 * page.hf
            width: parent.width
            function show() {
                const view = page.controller.view
                const files = { evenly: "SplitEvenlyView.qml", seat: "SplitSeatView.qml",
                                item: "SplitDishView.qml", custom: "SplitCustomView.qml" }
                const file = files[page.controller.selected]
                if (view && file)
                    setSource(Qt.resolvedUrl(file), { controller: view })
                else
                    setSource("")
            }
            Component.onCompleted: show()
        }
        Connections {
            target: page.controller
            function onSelectedChanged() { content.show() }
        }

        Row {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16 * page.hf
            x: 16 * page.wf
            width: parent.width - 32 * page.wf
            spacing: 16 * page.wf
            readonly property real buttonWidth: (width - spacing) / 2
            Button {
                objectName: "confirmSplitPrint"
                width: parent.buttonWidth
                height: 110 * page.hf
                text: I18n.tr("confirmSplitPrint")
                fontSize: 34 * page.ff
                bold: true
                backgroundColor: Theme.primaryDark
                borderColor: Theme.primaryDark
                onPressed: page.controller.confirmSplitAndPrintOnClicked()
            }
            Button {
                objectName: "confirmSplit"
                width: parent.buttonWidth
                height: 110 * page.hf
                text: I18n.tr("confirmSplit")
                fontSize: 34 * page.ff
                bold: true
                onPressed: page.controller.confirmSplitOnClicked()
            }
        }
    }
}
