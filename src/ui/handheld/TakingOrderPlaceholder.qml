import QtQuick
import Kelth.Controls

// Stands in for the order-taking page until it is built: the order it was
// opened for, or the new order's table and guests.
PlaceholderPage {
    property string orderId
    property string orderType
    property string tableName
    property int guests
}
