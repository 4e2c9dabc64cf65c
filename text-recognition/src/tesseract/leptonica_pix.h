// Ownership of Leptonica images.
#pragma once

#include <leptonica/allheaders.h>

#include <memory>

namespace PallixVision {

struct PixRelease {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using OwnedPix = std::unique_ptr<Pix, PixRelease>;

}  // namespace PallixVision
