import Kelth.Display

// A line's promotion in red: "*Promo* " and its name, its amount taken off.
OrderPreviewRow {
    textColor: "red"
    itemSize: 20
    priceSize: 20
}
