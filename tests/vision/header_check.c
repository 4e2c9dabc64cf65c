/* The public header must compile as strict C on its own. */
#include "pallix_vision.h"

int main(void) {
  char* (*recognise)(const uint8_t*, int32_t, int32_t, int32_t, const char*) = pallix_vision_recognise;
  char* (*check)(const char*) = pallix_vision_check;
  void (*release)(char*) = pallix_vision_free;
  return recognise == 0 || check == 0 || release == 0;
}
