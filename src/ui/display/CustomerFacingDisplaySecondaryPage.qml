import QtQuick
import Kelth.Controls
import Kelth.Display

// The card payment the staff POS hands to the display; its steps come later.
PlaceholderPage {
    objectName: "CustomerFacingDisplaySecondaryPage"
    property CustomerDisplayController controller: null
    title: "CustomerFacingDisplaySecondaryPage"
}
