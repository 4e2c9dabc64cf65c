// A picture of the page as a paragraph of the Word document: an inline
// picture in the flow, at its size, where the page has it.
#pragma once

#include <string>

#include "model/picture.h"

namespace pallix::engine {

// The picture's part name inside the package ("media/picture3.jpeg") and the
// relationship the document refers to it by; `n` numbers the pictures kept.
std::string picture_part_name(const PagePicture& picture, std::size_t n);
std::string picture_relationship_id(std::size_t n);

struct PicturePlace {
  long indent_twips = 0;        // from the left margin
  long space_before_twips = 0;  // above the picture
  double width_points = 0;      // the size it is shown at
  double height_points = 0;
};

// <w:p> holding picture `n` inline and nothing else, so the line is the picture's height.
void append_picture_paragraph(std::string& out, std::size_t n, const PicturePlace& place);

}  // namespace pallix::engine
