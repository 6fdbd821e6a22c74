import QtQuick
import Kelth.Controls

// Stands in for the order preview until it is built: the order it was opened for.
PlaceholderPage {
    property string orderId
    property string name
    title: "OrderPreview " + orderId
}
