/*
 * libpallixvision: reads the words on a rendered page image and tells which
 * recognition languages this system cannot read.
 *
 * Every call takes plain C values and answers with a newly allocated,
 * NUL-terminated UTF-8 text holding one JSON object; hand every answer back
 * to pallix_vision_free exactly once. An answer is null only when memory for
 * it could not be had. Errors are answers too: {"error": "<message>"}.
 *
 * Recognition answer: {"words": [{"t", "c", "x0", "x1", "top", "bottom"}...],
 *                      "probed": <lines of the Arabic probe>,
 *                      "arabic": <of those, lines that are mostly Arabic>}
 * Boxes are in pixels from the image's top-left corner; "c" is the
 * confidence (0 to 1) of the line the word belongs to.
 *
 * Language lists are comma-separated tags such as "en-US,ar-SA", compared
 * exactly (case and blanks count). Empty pieces are dropped.
 *
 * Linux notes:
 * - Recognition runs on Tesseract. The language data folder is the one named
 *   by TESSDATA_PREFIX when it is set, else /usr/share/tesseract-ocr/5/tessdata.
 *   Pointing TESSDATA_PREFIX at a folder that holds only eng.traineddata (a
 *   copy or a symbolic link) makes a system that cannot read Arabic: every
 *   call then names ar-SA last among the languages it cannot read.
 * - Tesseract's OpenMP runtime would start a pool of threads. Set
 *   OMP_THREAD_LIMIT=1 in the environment before loading this library so
 *   that every call runs on the calling thread alone.
 * - Calls from several threads at once are safe: each call makes its own
 *   recognition objects and the library keeps nothing between calls.
 */
#ifndef PALLIX_VISION_H
#define PALLIX_VISION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * pixels: first byte of the top row; 4 bytes a pixel in memory order blue,
 * green, red, filler (the filler is ignored). Each row holds width pixels
 * followed by bytes_per_row - 4 * width ignored bytes. Exactly
 * bytes_per_row * height bytes are read, during the call only.
 * languages: the language list text for the main reading ("" reads English).
 */
char* pallix_vision_recognise(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytes_per_row,
                              const char* languages);

/* Answers {} when every listed language, and Arabic, can be read. */
char* pallix_vision_check(const char* languages);

/* Releases an answer of this library; null is accepted and does nothing. */
void pallix_vision_free(char* answer);

#ifdef __cplusplus
}
#endif

#endif
