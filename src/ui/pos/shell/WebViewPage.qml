import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Pos

// A web-view page without the frame: a spinner while loading, then the web
// view, with the round home button over it.
Rectangle {
    id: page
    objectName: controller.backOffice ? "BackOfficePage" : "HelpCenterPage"
    property WebViewPageController controller: WebViewPageController {}
    readonly property real wf: DesignScale.widthFactor
    color: "white"

    DualRingSpinner {
        anchors.centerIn: parent
        visible: page.controller.loading
        running: visible
        color: Theme.primary
    }
    KelthText {
        objectName: "webPageNotAvailable"
        anchors.centerIn: parent
        width: parent.width * 0.6
        visible: page.controller.unavailable
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: I18n.tr("webPageNotAvailable")
        font.pixelSize: 32 * DesignScale.fontFactor
        color: "#333333"
    }
    Loader {
        anchors.fill: parent
        active: !page.controller.loading && page.controller.view.toString() !== ""
        source: page.controller.view
        onLoaded: item.page = page.controller.page
    }
    Rectangle {
        objectName: "webHomeButton"
        width: 80 * page.wf
        height: width
        radius: width / 2
        color: Theme.primaryDark
        anchors.right: parent.right
        anchors.rightMargin: 50 * page.wf
        y: page.controller.backOffice ? parent.height - height - 150 * page.wf : 50 * DesignScale.heightFactor
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 0xF3A8
            color: "white"
            font.pixelSize: 50 * page.wf
        }
        MouseArea { anchors.fill: parent; onClicked: page.controller.home() }
    }
}
