import QtQuick
import Kelth.Controls

// The table a party moves to, or the table picked for an order.
TableDialogBody {
    objectName: "SelectNewTableView"
    titleKey: "selectNewTable"
    listHeight: 400
    rowGap: 0
}
