import QtQuick
import Kelth.Kiosk

// The top banner: the banner pictures at even places of the list.
KioskBanner {
    objectName: "TopAd"
    images: KioskShell.topBannerImages
}
