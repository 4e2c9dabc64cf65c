// A page cut across at blank rows into bands that can be read side by side.
// Only the probe pass reads in bands: its lines are counted, never placed,
// and a count does not change when no line is cut. The main pass reads the
// whole page, since Tesseract's thresholds and layout depend on all of it.
#pragma once

#include "../recognition_service.h"
#include "leptonica_pix.h"

#include <vector>

namespace PallixVision {

struct PageBand {
  OwnedPix pix;
  int top = 0;  // the band's first row in the page
};

// The bands of an 8-bit grey page, top to bottom; a single band holding a
// copy of the page when it is too short to cut or no blank row lies near
// where a cut should go. Empty when Leptonica fails.
std::vector<PageBand> bandsAtBlankRows(Pix* grey);

// Lines read in a band, moved into the normalised frame of the whole page.
void placeInPage(std::vector<RecognisedLine>& lines, int bandTop, int bandHeight, int pageHeight);

}  // namespace PallixVision
