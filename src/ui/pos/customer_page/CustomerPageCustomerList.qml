import QtQuick
import Kelth.Controls
import Kelth.Pos

// The customer list column: the search bar, then (once the first load has
// come) the customers as a grid or a list; the address map covers it all
// while open.
Item {
    id: column
    objectName: "CustomerPageCustomerList"
    property CustomerPageController page
    readonly property real wf: DesignScale.widthFactor

    CustomerPageCustomerListSearch {
        id: search
        width: parent.width
        page: column.page
    }
    Item {
        anchors.top: search.bottom
        anchors.topMargin: 12 * column.wf
        anchors.bottom: parent.bottom
        width: parent.width
        visible: column.page.loaded
        CustomerPageCustomersGrid {
            anchors.fill: parent
            visible: column.page.gridView
            page: column.page
        }
        CustomerPageCustomersList {
            anchors.fill: parent
            visible: !column.page.gridView
            page: column.page
        }
    }
    CustomerPageMap {
        anchors.fill: parent
        visible: column.page.mapOpen
        map: column.page.map
    }
}
