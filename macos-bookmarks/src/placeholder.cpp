// Replaced by the bookmark library's sources.
