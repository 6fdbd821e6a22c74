import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The options page of one line: the header with its running subtotal, the
// step indicator (or the one step's title), the step pages side by side and
// the footer. A white area until the working copy is filled.
Rectangle {
    id: page
    objectName: "OptionsPageBody"
    property TabletOptionsPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property bool ready: controller && controller.ready
    color: "white"
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = !page.controller || !page.controller.back() }

    OptionsPageHeader {
        id: header
        visible: page.ready
        controller: page.controller
    }

    Item {
        id: indicator
        objectName: "optionsIndicator"
        visible: page.ready
        anchors.top: header.bottom
        width: parent.width
        height: (page.controller && page.controller.stepCount > 1 ? 350 : 160) * page.hf

        KelthText {
            objectName: "optionsSingleTitle"
            visible: page.controller && page.controller.stepCount === 1
            anchors.centerIn: parent
            width: parent.width - 48 * page.wf
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: page.controller ? page.controller.singleTitle : ""
            font.pixelSize: 30 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: page.controller ? page.controller.stepper : []
                OptionsPageStepper {
                    required property var modelData
                    objectName: "optionsStepper_" + modelData.index
                    stepWidth: (page.width - 24 * page.controller.stepCount) / 3
                    index: modelData.index
                    currentIndex: page.controller.currentIndex
                    title: modelData.title
                    height: indicator.height
                }
            }
        }
    }

    Item {
        id: steps
        visible: page.ready
        anchors.top: indicator.bottom
        anchors.bottom: footer.top
        width: parent.width
        clip: true
        Row {
            id: strip
            x: -(page.controller ? page.controller.currentIndex : 0) * steps.width
            Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            Repeater {
                model: page.ready ? page.controller.pages : []
                Item {
                    id: stepPage
                    required property var modelData
                    required property int index
                    objectName: "optionsStep_" + index
                    width: steps.width
                    height: steps.height
                    OptionsPageTiles {
                        anchors.fill: parent
                        anchors.margins: 24 * page.wf
                        step: stepPage.index
                        stepData: stepPage.modelData
                        controller: page.controller
                    }
                }
            }
        }
    }

    OptionsPageFooter {
        id: footer
        visible: page.ready
        anchors.bottom: parent.bottom
        controller: page.controller
    }
}
