// Any bytes into the JSON reader: it must answer a value or a described
// fault, never crash; and whatever it reads must survive a write and re-read
// unchanged in both written forms.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "invariant.h"
#include "pallix_json/json.h"

using pallix::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pallix::json;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = parse(text);
  if (!value) {
    require(!value.error().message.empty(), "a fault has a message", text);
    require(value.error().line >= 1, "a fault has a line", text);
    return 0;
  }
  const std::string compact = write_compact(*value);
  auto again = parse(compact);
  require(again.has_value(), "compact output reads back", text);
  require(*again == *value, "compact output reads back to the same value", text);
  require(write_compact(*again) == compact, "writing is stable", text);

  auto indented = parse(write_indented(*value));
  require(indented.has_value() && *indented == *value, "indented output reads back to the same value", text);
  return 0;
}
