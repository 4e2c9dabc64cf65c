// Where things land on a page poppler shows at 72 dpi, and the way back to the
// PDF's own user space.
#pragma once

#include <poppler/GfxState.h>

#include "model/geometry.h"

namespace pallix::engine {

// Where an image lands on the page: the current matrix maps the unit square onto
// it, possibly turned or flipped, so the box spans all four corners.
Box image_box(GfxState* state);

// The map undoing `t`; the identity where `t` flattens the page.
Transform inverse(const Transform& t);

// The page's starting matrix takes PDF user space to the upright top-left points
// everything here is measured in; its inverse takes them back.
Transform back_to_user_space(const double* m);

}  // namespace pallix::engine
