import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One step of the options page's indicator: its bar, in full colour while
// it is the step shown, and its title under it.
Item {
    id: stepper
    property real stepWidth: 100
    property int index: 0
    property int currentIndex: 0
    property string title
    width: stepWidth + 24
    height: 350 * DesignScale.heightFactor

    Column {
        x: 12
        width: stepper.stepWidth
        Item { width: 1; height: 50 * DesignScale.heightFactor }
        Rectangle {
            objectName: "stepperBar"
            width: stepper.stepWidth
            height: 20
            radius: 10
            color: Theme.primary
            opacity: stepper.index === stepper.currentIndex ? 1 : 0.5
        }
        Item { width: 1; height: 10 }
        KelthText {
            objectName: "stepperTitle"
            width: stepper.stepWidth
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: stepper.title
            font.pixelSize: 30 * DesignScale.fontFactor
        }
    }
}
