import QtQuick
import Kelth.Controls
import Kelth.Pos

// The title, the search field (half the column) with its clear mark while it
// holds text, and the grid or list toggle.
Item {
    id: bar
    objectName: "CustomerPageCustomerListSearch"
    property CustomerPageController page
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 80 * wf

    KelthText {
        anchors.left: parent.left
        anchors.right: field.left
        anchors.rightMargin: 12 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        text: I18n.tr("pos.customerPage.customerProfiles")
        elide: Text.ElideRight
        font.pixelSize: 28 * bar.ff
        font.bold: true
        color: "#333333"
    }
    Item {
        id: field
        anchors.right: toggle.left
        anchors.rightMargin: 16 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width / 2
        height: 64 * bar.wf
        KelthIcon {
            id: searchIcon
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 40 * bar.wf
            codePoint: 0xF2D2
            color: "#888888"
            font.pixelSize: 26 * bar.ff
        }
        InputTextField {
            objectName: "customerPageSearch"
            anchors.left: searchIcon.right
            anchors.right: parent.right
            height: parent.height
            contentPadding: 8 * bar.wf
            fontSize: 22 * bar.ff
            hintText: I18n.tr("pos.customerPage.search")
            text: bar.page ? bar.page.searchText : ""
            onChanged: (t) => bar.page.editSearch(t)
        }
        Rectangle {
            objectName: "customerPageSearchClear"
            visible: !!(bar.page && bar.page.searchText !== "")
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 52 * bar.wf
            height: parent.height - 4
            color: "white"
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2BA
                color: "#666666"
                font.pixelSize: 26 * bar.ff
            }
            TapArea { onClicked: bar.page.clearSearch() }
        }
    }
    Rectangle {
        id: toggle
        objectName: "customerPageViewToggle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 64 * bar.wf
        height: 64 * bar.wf
        radius: 8 * bar.wf
        color: "white"
        border.color: Theme.primary
        KelthIcon {
            anchors.centerIn: parent
            codePoint: bar.page && !bar.page.gridView ? 0xF325 : 0xF324
            color: Theme.primary
            font.pixelSize: 30 * bar.ff
        }
        TapArea { onClicked: bar.page.toggleView() }
    }
}
