import Kelth.Display

// A line's discount in red, its amount taken off.
OrderPreviewRow {
    textColor: "red"
    itemSize: 20
    priceSize: 20
}
