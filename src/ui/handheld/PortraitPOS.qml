import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Handheld

// Root of the waiter's handheld: the route stack of the handheld navigator,
// laid out on the 720x1280 design size. The window's AlertHost draws the
// busy overlay, the toasts and the dialogs above every route.
Rectangle {
    id: root
    objectName: "PortraitPOS"
    readonly property Navigator navigator: HandheldShell.navigator
    color: "white"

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

    Component.onCompleted: HandheldShell.start()
}
