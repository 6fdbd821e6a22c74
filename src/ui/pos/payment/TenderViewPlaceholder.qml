import QtQuick
import Kelth.Controls
import Kelth.Pos

// Stands where a tender's own view goes until it is built: its name and the
// cancel that brings the number pad back. `pay` is the view's pay callback.
Rectangle {
    id: slot
    objectName: "tenderViewPlaceholder"
    property string name
    signal pay(var result)
    signal cancel()
    color: "#F4F4F4"
    border.color: "#DDDDDD"
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: slot.name
        color: "#757575"
        font.pixelSize: DesignScale.readable(18)
    }
    Button {
        objectName: "tenderViewCancel"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 16 * DesignScale.heightFactor
        width: Math.min(parent.width - 16, 300 * DesignScale.widthFactor)
        height: 60 * DesignScale.heightFactor
        text: I18n.tr("cancel")
        fontSize: DesignScale.readable(20)
        borderRadius: 4
        onPressed: slot.cancel()
    }
}
