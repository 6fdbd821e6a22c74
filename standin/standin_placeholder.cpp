// Keeps the stand-in library non-empty while it grows.
