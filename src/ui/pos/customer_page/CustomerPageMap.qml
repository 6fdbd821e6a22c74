import QtQuick
import Kelth.Controls
import Kelth.Pos

// The address map over the customer list, as the customer panel shows it.
CustomerInfoAddressMap {
    id: pane
    objectName: "CustomerPageMap"
    property AddressMapController map
    controller: pane.map
}
