#include "quiet_libraries.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

namespace tesseract {
// Exported by libtesseract, though its header is not installed.
void tprintf(const char* format, ...);
}  // namespace tesseract

namespace PallixVision {
namespace {

bool silence() {
  setMsgSeverity(L_SEVERITY_NONE);
  tesseract::TessBaseAPI settings;
  settings.SetVariable("debug_file", "/dev/null");
  // Tesseract opens the debug file on its first message, without a lock;
  // one message now means that opening never races later.
  tesseract::tprintf("%s", "");
  return true;
}

}  // namespace

void quietLibraries() {
  static const bool silenced = silence();
  (void)silenced;
}

}  // namespace PallixVision
