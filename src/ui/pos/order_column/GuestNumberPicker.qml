import QtQuick
import Kelth.Controls

// The guest-count dialog of the order header: the shared number picker;
// a picked number closes it.
NumberPicker {
    id: guests
    objectName: "GuestNumberPicker"
    signal done(var value)
    Connections {
        target: guests.controller
        function onPicked(number) { guests.done(number) }
    }
}
