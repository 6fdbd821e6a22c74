import QtQuick
import Kelth.Controls

// The count chooser of the even split: the numbers 2 to 100 in pages of
// sixteen; a picked number closes it with that number.
NumberPicker {
    id: chooser
    objectName: "SplitCountChooser"
    signal done(var value)
    implicitWidth: 660 * DesignScale.widthFactor
    gridHeight: 640 * DesignScale.heightFactor
    buttonHeight: 110 * DesignScale.heightFactor
    numberSize: 40 * DesignScale.fontFactor
    Connections {
        target: chooser.controller
        function onPicked(number) { chooser.done(number) }
    }
}
