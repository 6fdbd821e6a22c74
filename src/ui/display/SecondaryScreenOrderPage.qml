import QtQuick
import Kelth.Controls
import Kelth.Display

// "order": the running order beside the advertising pictures, under the
// clock header; before the first delivery only the footer bar. Once loaded
// it stays loaded: a delivery it cannot read leaves what it shows.
Rectangle {
    id: page
    objectName: "SecondaryScreenOrderPage"
    color: "white"
    function receive(value) { pageDelivery.deliver(value) }
    readonly property alias delivery: pageDelivery
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    SecondaryScreenDataDelivery {
        id: pageDelivery
        keepLoaded: true
    }

    SecondaryScreenHeader {
        id: header
        visible: pageDelivery.loaded
        width: parent.width
        theme: pageDelivery
    }
    Item {
        objectName: "orderMain"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        SecondaryScreenOrderPreview {
            id: preview
            visible: pageDelivery.loaded
            width: 560 * page.u
            height: parent.height
            delivery: pageDelivery
        }
        Rectangle {
            objectName: "orderAds"
            anchors.left: preview.right
            anchors.right: parent.right
            height: parent.height
            color: "white"
            AdImages {
                anchors.fill: parent
                visible: pageDelivery.loaded && pageDelivery.adImageUrls.length > 0
                urls: pageDelivery.loaded ? pageDelivery.adImageUrls : []
            }
        }
    }
    SecondaryScreenFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        color: pageDelivery.primary
    }
}
