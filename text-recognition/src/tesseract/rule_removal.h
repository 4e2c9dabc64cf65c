// Ruled tables make Tesseract's page segmentation take whole cells for
// graphics and skip the words inside them (on ruled statement pages about a
// third of the words were lost). Erasing long thin horizontal and vertical
// rules before recognition brings those words back; the image keeps its
// size, so every box stays in the caller's coordinates.
#pragma once

#include "leptonica_pix.h"

namespace PallixVision {

// A copy of the 8-bit grey page with its rules painted white, or null when
// Leptonica fails (the caller then reads the page as it is).
OwnedPix withoutRules(Pix* grey);

}  // namespace PallixVision
