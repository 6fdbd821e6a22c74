// Keeps the layer library non-empty while it grows.
