import QtQuick
import Kelth.Controls

// Root of the front end; its screens replace the placeholder.
PlaceholderPage {
    objectName: "LandscapePOS"
    title: "LandscapePOS"
}
