#pragma once
// What the process does with the signals the kernel sends about its files: set once at start,
// before any thread that writes a file, and never changed afterwards.

namespace ProcessSignals {

// Past a file size limit (ulimit -f) the kernel ends the program with SIGXFSZ, and the document
// with it. Ignored, such a write fails with EFBIG instead and the save reports it like a full disk.
void ignoreFileSizeLimit();

} // namespace ProcessSignals
