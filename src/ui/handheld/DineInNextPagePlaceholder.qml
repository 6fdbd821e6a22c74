import QtQuick
import Kelth.Controls

// Stands in for the page the table map opens, until that page is built:
// what it was opened with.
PlaceholderPage {
    property string orderId
    property string name
    property var party
    property string orderType
    property string tableName
    property int guests
}
