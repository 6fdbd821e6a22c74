import QtQuick
import Kelth.Controls
import Kelth.Pos

// The report as the holder has it: a spinner while loading, the rendered
// image on its grey band, or the failure's description.
Flickable {
    id: view
    objectName: "CloseoutReportView"
    property CloseOutReport report
    readonly property int reportState: report ? report.state : CloseOutReport.Loading
    readonly property real band: 40 * DesignScale.widthFactor
    clip: true
    contentWidth: width
    contentHeight: reportState === CloseOutReport.Data && image.status === Image.Ready
                   ? image.height + 2 * band : height

    Item {
        objectName: "closeoutLoading"
        visible: view.reportState === CloseOutReport.Loading
        width: view.width
        height: view.height
        DualRingSpinner {
            anchors.centerIn: parent
            width: 80 * DesignScale.widthFactor
            height: width
            running: parent.visible
        }
    }
    Rectangle {
        objectName: "closeoutImageBand"
        visible: view.reportState === CloseOutReport.Data && image.source != ""
        width: view.width
        height: image.height + 2 * view.band
        color: "#e0e0e0"
        Image {
            id: image
            objectName: "closeoutImage"
            x: view.band
            y: view.band
            width: view.width - 2 * view.band
            height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 0
            fillMode: Image.PreserveAspectFit
            cache: false
            source: view.report && view.reportState === CloseOutReport.Data ? view.report.imageSource : ""
        }
    }
    KelthText {
        objectName: "closeoutError"
        visible: view.reportState === CloseOutReport.Error
        width: view.width
        height: view.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        padding: 24 * DesignScale.widthFactor
        text: view.report ? view.report.errorText : ""
        color: "#b3261e"
        font.pixelSize: 24 * DesignScale.fontFactor
    }
}
