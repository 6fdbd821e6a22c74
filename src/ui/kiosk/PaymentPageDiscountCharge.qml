import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The branch's card surcharge or cash discount: "label: $amount".
Item {
    id: line
    objectName: "PaymentPageDiscountCharge"
    property string label
    property string amount
    property real u: DesignScale.widthFactor
    height: 40 * u
    KelthText {
        objectName: "paymentAdjustment"
        anchors.centerIn: parent
        width: parent.width - 40 * line.u
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12 * line.u
        text: line.label + ": " + line.amount
        color: Theme.primary
        font.pixelSize: 32 * line.u
        font.weight: Font.Bold
    }
}
