// The one source of the targets that only hold a precompiled header for others to reuse.
