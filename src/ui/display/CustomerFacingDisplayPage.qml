import QtQuick
import Kelth.Controls

// Page of the customer-display window; the order, payment and advertising
// views replace the placeholder.
PlaceholderPage {
    objectName: "CustomerFacingDisplayPage"
    title: "CustomerFacingDisplayPage"
    // Image URLs of the advertising carousel.
    property var adImages: []
}
