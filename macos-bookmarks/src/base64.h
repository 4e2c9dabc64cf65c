// Standard base64 (RFC 4648 section 4) with canonical padding.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::bookmarks {

// Nothing unless the text is canonical: length a multiple of 4, exactly the
// padding the data calls for, zero unused bits, no character outside the alphabet.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);
std::string encode_base64(std::span<const std::uint8_t> bytes);

}  // namespace pallix::bookmarks
