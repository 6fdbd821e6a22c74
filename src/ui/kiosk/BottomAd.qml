import QtQuick
import Kelth.Kiosk

// The bottom banner: the banner pictures at odd places of the list.
KioskBanner {
    objectName: "BottomAd"
    images: KioskShell.bottomBannerImages
}
