import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Pos

// Root of the staff POS: the route stack of the shell's navigator, with the
// staff passcode gate over it.
Item {
    id: root
    objectName: "LandscapePOS"
    readonly property PosNavigator navigator: PosShell.navigator

    function operation(animated) { return animated ? StackView.PushTransition : StackView.Immediate }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
    }

    Connections {
        target: root.navigator
        function onPushed(id, page, properties, animated) {
            root.navigator.attach(id, stack.push(page, properties, root.operation(animated)))
        }
        function onPopped(count) {
            stack.pop(stack.get(stack.depth - 1 - count), StackView.PopTransition)
        }
        function onReplacedTop(id, page, properties, animated) {
            root.navigator.attach(id, stack.replace(page, properties, root.operation(animated)))
        }
        function onReplacedAll(id, page, properties, animated) {
            root.navigator.attach(id, stack.replace(null, page, properties, root.operation(animated)))
        }
    }

    // The back-office pages' dialogs over the pages, under the gate.
    BodyDialogLayer {
        objectName: "shellDialogLayer"
        z: 0
        host: PosShell.dialogHost
    }

    // A new dialog for each request the gate shows.
    Repeater {
        model: PosShell.gate.dialog ? [PosShell.gate.dialog] : []
        delegate: PosStaffPasscode {
            required property var modelData
            controller: modelData
        }
    }

    Component.onCompleted: PosShell.start()
}
