import Kelth.Display

// A special request of a line or a modifier at its level.
OrderPreviewRow {}
