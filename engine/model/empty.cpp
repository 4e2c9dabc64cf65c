// Lets a room build before it has sources of its own.
