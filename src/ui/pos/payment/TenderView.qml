import QtQuick
import Kelth.Controls
import Kelth.Pos

// The open tender's view in the number pad's place, by name, over the
// controller the method view made for it.
Loader {
    id: slot
    objectName: "tenderView"
    property string name
    property QtObject controller
    active: controller !== null
    sourceComponent: name === "voucher" ? voucher
                   : name === "certificate" ? certificate
                   : name === "coupon" ? coupon
                   : name === "ebt" ? ebt : null
    Component { id: voucher; VoucherView { controller: slot.controller } }
    Component { id: certificate; CertificateView { controller: slot.controller } }
    Component { id: coupon; CouponView { controller: slot.controller } }
    Component { id: ebt; EbtView { controller: slot.controller } }
}
