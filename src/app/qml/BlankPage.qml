import QtQuick

// The "blank" route: an empty box.
Item {
    objectName: "BlankPage"
}
