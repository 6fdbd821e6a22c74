import QtQuick
import Kelth.Controls
import Kelth.Pos

// The address map over a customer column (the panel's search, the customer
// page's list): the web view with the map link (its link as text where no
// web view is), the travel modes while the address has a position, and
// "Cancel".
Rectangle {
    id: map
    objectName: "CustomerInfoAddressMap"
    property AddressMapController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    color: "#f4f4f4"

    Item {
        id: viewArea
        width: parent.width
        height: Math.min(parent.height - 100 * map.hf, (2 / 3) * 1536 * map.hf)
        DualRingSpinner {
            anchors.centerIn: parent
            visible: !!(map.controller && map.controller.mapLoading)
            running: visible
            color: Theme.primary
        }
        Loader {
            anchors.fill: parent
            active: !!(map.visible && map.controller && !map.controller.mapLoading && map.controller.mapView.toString() !== "")
            source: map.controller ? map.controller.mapView : ""
            onLoaded: item.page = map.controller.mapPage
        }
        Rectangle {
            anchors.fill: parent
            visible: !!(map.controller && !map.controller.mapLoading && map.controller.mapView.toString() === "")
            color: "white"
            border.color: "#DDDDDD"
            KelthText {
                objectName: "webPageNotAvailable"
                visible: !!(map.controller && map.controller.mapUnavailable)
                anchors.top: parent.top
                anchors.topMargin: 20 * map.hf
                anchors.horizontalCenter: parent.horizontalCenter
                text: I18n.tr("webPageNotAvailable")
                font.pixelSize: 24 * map.ff
                color: "#333333"
            }
            KelthText {
                objectName: "customerMapLink"
                anchors.fill: parent
                anchors.margins: 20 * map.wf
                wrapMode: Text.WrapAnywhere
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: map.controller ? map.controller.mapUrl : ""
                font.pixelSize: 20 * map.ff
                color: "#333333"
            }
        }
    }
    Row {
        anchors.top: viewArea.bottom
        anchors.topMargin: 16 * map.hf
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16 * map.wf
        Row {
            spacing: 16 * map.wf
            visible: !!(map.controller && map.controller.mapHasPosition)
            Repeater {
                model: [["driving", 0xF321], ["bicycling", 0xF320], ["walking", 0xF322]]
                delegate: Rectangle {
                    id: mode
                    required property var modelData
                    objectName: "customerTravel_" + modelData[0]
                    readonly property bool chosen: !!map.controller && map.controller.travelMode === modelData[0]
                    width: 80 * map.wf
                    height: 64 * map.hf
                    radius: 8 * map.wf
                    color: chosen ? Theme.primary : "white"
                    border.color: Theme.primary
                    KelthIcon {
                        anchors.centerIn: parent
                        codePoint: mode.modelData[1]
                        color: mode.chosen ? "white" : Theme.primary
                        font.pixelSize: 30 * map.ff
                    }
                    MouseArea { anchors.fill: parent; onClicked: map.controller.setTravelMode(mode.modelData[0]) }
                }
            }
        }
        Button {
            objectName: "customerMapCancel"
            width: 180 * map.wf
            height: 64 * map.hf
            text: I18n.tr("cancel")
            fontSize: 24 * map.ff
            onPressed: map.controller.cancelMap()
        }
    }
}
