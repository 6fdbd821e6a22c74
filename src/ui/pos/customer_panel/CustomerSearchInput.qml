import QtQuick
import Kelth.Controls
import Kelth.Pos

// The keyword field with its clear mark while it holds text.
Item {
    id: box
    property CustomerInfoController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 70 * wf
    InputTextField {
        contentPadding: 8 * box.wf
        id: field
        objectName: "customerKeyword"
        anchors.fill: parent
        fontSize: 24 * box.ff
        hintText: I18n.tr("customerInfo.searchKeyword")
        text: box.controller ? box.controller.keyword : ""
        onChanged: (t) => box.controller.editKeyword(t)
    }
    KelthIcon {
        objectName: "customerKeywordClear"
        visible: !!(box.controller && box.controller.keyword !== "")
        anchors.right: parent.right
        anchors.rightMargin: 16 * box.wf
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF2BA
        color: "#666666"
        font.pixelSize: 28 * box.ff
        MouseArea {
            anchors.fill: parent
            anchors.margins: -12 * box.wf
            onClicked: box.controller.clearKeyword()
        }
    }
}
