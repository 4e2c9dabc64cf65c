// Trimming by Unicode's White_Space property, as stored bookmark texts may
// carry any of those characters around the base64.
#pragma once

#include <string_view>

namespace pallix::bookmarks {

std::string_view trim_white_space(std::string_view text);

}  // namespace pallix::bookmarks
