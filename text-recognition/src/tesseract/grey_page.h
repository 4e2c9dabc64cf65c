// The caller's BGRX pixels as the 8-bit grey image both passes read.
#pragma once

#include "../recognition_service.h"
#include "leptonica_pix.h"

namespace PallixVision {

// Grey is what Tesseract recognises from, and a quarter of the size of the
// colour page. Null when Leptonica cannot hold an image of that size.
OwnedPix greyPage(const PagePixels& page);

}  // namespace PallixVision
