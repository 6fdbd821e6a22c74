import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The option steps below the description card: one step at a time, moved
// only by the buttons and tiles (300 ms, ease-in), over the footer with
// back and next.
Item {
    id: view
    objectName: "OptionView"
    property OptionViewController controller
    property real u: DesignScale.widthFactor
    readonly property int page: view.controller ? view.controller.pager.page : 0
    readonly property bool busy: view.controller ? view.controller.guard.busy : false

    Component.onCompleted: {
        if (view.controller && view.u > 0)
            view.controller.setScreen(DesignScale.windowWidth / view.u, DesignScale.windowHeight / view.u)
    }

    Item {
        id: viewport
        anchors.top: parent.top
        anchors.bottom: footer.top
        width: parent.width
        clip: true

        Item {
            id: strip
            objectName: "kioskOptionPages"
            readonly property bool moving: slide.running
            x: -view.page * viewport.width
            width: viewport.width
            height: parent.height
            Behavior on x {
                NumberAnimation {
                    id: slide
                    duration: view.controller ? view.controller.pager.durationMs : 300
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.42, 0.0, 1.0, 1.0, 1.0, 1.0]
                }
            }
            Repeater {
                model: view.controller ? view.controller.steps : []
                delegate: Flickable {
                    id: stepPage
                    required property int index
                    required property var modelData
                    objectName: "kioskOptionStep_" + index
                    x: index * viewport.width
                    width: viewport.width
                    height: viewport.height
                    // Only the page on show (and the one leaving) is there to tap.
                    visible: index === view.page || strip.moving
                    contentHeight: content.height + 40 * view.u
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Column {
                        id: content
                        x: 30 * view.u
                        y: 24 * view.u
                        width: stepPage.width - 60 * view.u
                        spacing: 40 * view.u
                        OptionGroupView {
                            visible: stepPage.modelData.kind !== KioskOptionGroup.Combo
                            width: parent.width
                            u: view.u
                            prefix: "kioskStep" + stepPage.index
                            group: stepPage.modelData
                            cellRatio: view.controller ? view.controller.cellRatio : 1
                            onTapped: row => {
                                const kind = stepPage.modelData.kind
                                if (kind === KioskOptionGroup.Variant) view.controller.variantTap(stepPage.index, row)
                                else if (kind === KioskOptionGroup.Request) view.controller.requestTap(stepPage.index, row)
                                else view.controller.optionTap(stepPage.index, row)
                            }
                            onAdded: row => view.controller.optionAdd(stepPage.index, row)
                            onRemoved: row => view.controller.optionRemove(stepPage.index, row)
                        }
                        Repeater {
                            model: stepPage.modelData.kind === KioskOptionGroup.Combo ? stepPage.modelData.sections : []
                            delegate: ComboSectionWidget {
                                required property int index
                                required property var modelData
                                objectName: "kioskComboSection_" + index
                                width: content.width
                                u: view.u
                                prefix: "kioskCombo" + index
                                controller: modelData
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer
        objectName: "kioskOptionFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 132 * view.u
        color: "white"
        Rectangle {
            width: parent.width
            height: 1
            color: "#E0E0E0"
        }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 25 * view.u
            anchors.rightMargin: 25 * view.u
            spacing: 20 * view.u
            Rectangle {
                id: back
                objectName: "kioskOptionBack"
                readonly property bool active: view.controller ? view.controller.backEnabled : true
                anchors.verticalCenter: parent.verticalCenter
                width: 350 * view.u
                height: 80 * view.u
                radius: 12 * view.u
                color: active ? "white" : "#E0E0E0"
                border.width: active ? 1 : 0
                border.color: "black"
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 20 * view.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr("back")
                    color: back.active ? "#222222" : "#9E9E9E"
                    font.pixelSize: 34 * view.u
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: back.active && !view.busy
                    onClicked: if (view.controller) view.controller.backClick()
                }
            }
            Rectangle {
                objectName: "kioskOptionNext"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - back.width - parent.spacing
                height: 80 * view.u
                radius: 12 * view.u
                color: Theme.secondary
                KelthText {
                    objectName: "kioskOptionNextLabel"
                    anchors.centerIn: parent
                    width: parent.width - 20 * view.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr(view.controller ? view.controller.nextKey : "kiosk.option.next")
                    color: "white"
                    font.pixelSize: 34 * view.u
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (view.controller) view.controller.nextClick()
                }
            }
        }
    }
}
