import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payment dialogs' title bar: the title centred on the primary colour,
// and the close glyph at the right when the dialog has one.
Rectangle {
    id: bar
    property string title
    property bool closable: false
    property real barHeight: 60
    signal closeTapped()
    readonly property real wf: DesignScale.widthFactor
    width: parent ? parent.width : 0
    height: barHeight * DesignScale.heightFactor
    color: Theme.primary

    KelthText {
        objectName: "dialogTitle"
        anchors.centerIn: parent
        width: parent.width - 2 * (closable ? close.width + 8 * bar.wf : 12 * bar.wf)
        horizontalAlignment: Text.AlignHCenter
        // Shrinks to fit before it elides.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        elide: Text.ElideRight
        text: bar.title
        color: "white"
        font.pixelSize: DesignScale.readable(20)
        font.weight: Font.DemiBold
    }
    Item {
        id: close
        objectName: "dialogClose"
        visible: bar.closable
        anchors.right: parent.right
        width: parent.height
        height: parent.height
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 62138
            color: "white"
            font.pixelSize: Math.max(20, 40 * DesignScale.fontFactor)
        }
        TapArea { onClicked: bar.closeTapped() }
    }
}
