import QtQuick
import Kelth.Controls

// The turning refresh symbol a control shows in place of its label while
// its action runs, so a refused tap reads as "still working".
KelthIcon {
    objectName: "workingGlyph"
    codePoint: 0xF021  // refresh
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: true
    }
}
