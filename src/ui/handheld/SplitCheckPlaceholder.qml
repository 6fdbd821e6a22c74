import QtQuick
import Kelth.Controls

// Stands in for the split page until it is built: the order it was opened for.
PlaceholderPage {
    property string orderId
}
