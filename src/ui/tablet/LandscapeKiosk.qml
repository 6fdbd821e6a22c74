import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Tablet

// Root of the table-side tablet: the route stack of the tablet navigator,
// laid out on the 2048x1536 design size. The window's AlertHost draws the
// busy overlay, the toasts and the dialogs above every route.
Rectangle {
    id: root
    objectName: "LandscapeKiosk"
    readonly property Navigator navigator: TabletShell.navigator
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

    Component.onCompleted: TabletShell.start()
}
