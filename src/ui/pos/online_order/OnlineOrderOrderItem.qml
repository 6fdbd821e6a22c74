import QtQuick
import Kelth.Controls
import Kelth.Pos

// One order card, 66 high: the platform glyph, name and number, type and
// due lines, total and payment state, and the quick-action button.
Item {
    id: card
    objectName: "onlineCard_" + orderId
    property string orderId
    property int glyph: 0
    property string name
    property string number
    property string typeAndItems
    property string due
    property string total
    property string paymentState
    property string quickAction
    property bool actionEnabled: true
    signal tapped()
    signal quickActionTapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    height: Math.max(66 * hf * Math.max(1, DesignScale.fontFactor / DesignScale.heightFactor), DesignScale.minTapTarget)

    MouseArea {
        objectName: "onlineCardArea_" + card.orderId
        anchors.left: parent.left
        anchors.right: action.left
        height: parent.height
        onClicked: card.tapped()
    }
    Row {
        x: 20 * card.wf
        width: action.x - x
        height: parent.height
        spacing: 12 * card.wf
        KelthIcon {
            objectName: "onlineCardGlyph"
            width: 50 * card.wf
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            codePoint: card.glyph
            font.pixelSize: 40 * DesignScale.fontFactor
            color: Theme.primary
        }
        Column {
            width: parent.width - 50 * card.wf - 290 * card.wf - 3 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            KelthText {
                width: parent.width
                elide: Text.ElideRight
                text: card.name
                font.pixelSize: DesignScale.readable(20)
                font.weight: Font.DemiBold
            }
            KelthText {
                visible: card.number !== ""
                width: parent.width
                elide: Text.ElideRight
                text: card.number
                font.pixelSize: DesignScale.readable(16)
                color: "#555555"
            }
        }
        Column {
            width: 200 * card.wf
            anchors.verticalCenter: parent.verticalCenter
            KelthText {
                width: parent.width
                elide: Text.ElideRight
                text: card.typeAndItems
                font.pixelSize: DesignScale.readable(16)
            }
            KelthText {
                width: parent.width
                elide: Text.ElideRight
                text: card.due
                font.pixelSize: DesignScale.readable(16)
                color: "#555555"
            }
        }
        Column {
            width: 90 * card.wf
            anchors.verticalCenter: parent.verticalCenter
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: card.total
                font.pixelSize: DesignScale.readable(18)
                font.weight: Font.DemiBold
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: card.paymentState
                font.pixelSize: DesignScale.readable(16)
                color: "#555555"
            }
        }
    }
    Rectangle {
        id: action
        objectName: "onlineCardAction_" + card.orderId
        anchors.right: parent.right
        anchors.rightMargin: 12 * card.wf
        anchors.verticalCenter: parent.verticalCenter
        width: 160 * card.wf
        height: parent.height - 12 * card.hf
        radius: 4
        color: press.pressed ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        opacity: card.actionEnabled ? 1 : 0.5
        KelthText {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: card.quickAction
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        TapArea { id: press; onClicked: card.quickActionTapped() }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
}
