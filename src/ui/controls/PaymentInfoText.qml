import QtQuick
import Kelth.Controls

// One totals row: label left, amount right; `isBold` for the total.
LeftRightText {
    property string label
    property string value
    property bool isBold: false
    property real baseFontSize: -1  // none given

    leftText: label
    rightText: value
    bold: isBold
    color: Theme.textSelection
    fontSize: ControlRules.paymentInfoFontSize(baseFontSize, isBold, DesignScale.fontFactor)
}
