import QtQuick
import Kelth.Controls

// Who serves the current order from now on.
TableDialogBody {
    objectName: "AssignNewStaffView"
    titleKey: "assignStaff"
}
