// Tesseract and Leptonica write warnings and errors to standard error (and
// Tesseract to a debug file), which belong to our caller, not to us.
#pragma once

namespace PallixVision {

// Silences both libraries for the rest of the process. Their message
// settings are process-wide, so this is done once, under the protection of
// a function-local static's initialisation; later calls only wait for it.
void quietLibraries();

}  // namespace PallixVision
