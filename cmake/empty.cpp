// Keeps the system library non-empty while folders fill up.
