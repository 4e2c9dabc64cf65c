// Text as XML element content or attribute value: escaped, and only characters
// XML 1.0 allows.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

// valid_utf8, "&<>\"" escaped; tabs and line breaks become spaces and other
// control characters are dropped, since XML cannot carry them.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace pallix::engine
