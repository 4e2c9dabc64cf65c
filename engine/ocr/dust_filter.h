// Scans come with specks: dust, paper grain, JPEG noise. The recogniser reads
// a speck beside a number as part of it ("63,000." for 63,000) and specks on
// their own as stray punctuation, so a page is cleaned before it is read.
#pragma once

#include "ocr/text_recogniser.h"

namespace pallix::engine {

// Replaces every pixel by the median grey of the 3 x 3 pixels around it,
// in place (the page becomes grey, as the recogniser reads it anyway). At
// 300 dpi a speck is a pixel or two and goes; strokes of text are wider and
// stay. Measured on the shared scans: exact word recall rose from 0.68-0.88
// to 0.86-0.96 and stray words fell by two thirds, while clean renders of
// text pages lost at most 0.04. The page is read faster too (fewer blobs).
void remove_specks(std::uint8_t* bgrx, int width, int height, int bytes_per_row);

}  // namespace pallix::engine
