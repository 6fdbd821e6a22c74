import Kelth.Display

// A combo part's name; its options follow as rows of their own, one level in.
OrderPreviewRow {}
