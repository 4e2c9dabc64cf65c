// How the engine's raw standard output becomes text lines: lossy UTF-8
// decoding, then splitting at line feeds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pallix::mcp {

// `bytes` with each ill-formed UTF-8 sequence (its maximal valid prefix, or a
// single byte) replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Lines end at a line feed; a carriage return directly before it goes with it;
// a last line without a line feed counts; a final line feed starts no empty line.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace pallix::mcp
