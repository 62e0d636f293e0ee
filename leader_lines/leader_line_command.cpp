// Brenlow: being written.
