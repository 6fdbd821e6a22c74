import QtQuick
import Kelth.Controls
import Kelth.Display

// "secondScreen": the advertising pictures over a white page, nothing
// while there are none.
Rectangle {
    id: page
    objectName: "SecondaryScreenPage"
    color: "white"
    // One delivery of the staff side: a list of picture URLs.
    function receive(value) { ads.deliver(value) }
    readonly property alias urls: ads.urls

    AdListDelivery { id: ads }

    AdImages {
        anchors.fill: parent
        visible: ads.urls.length > 0
        urls: ads.urls
    }
}
