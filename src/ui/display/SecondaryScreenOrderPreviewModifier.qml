import Kelth.Display

// A modifier at its level; its special requests follow one level deeper.
OrderPreviewRow {}
