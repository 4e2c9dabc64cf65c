// As little as an engine can do: one file record, so the round trip measures the server.
#include <cstdio>

#include "pallix_json/engine_answer_keys.h"
#include "pallix_json/json.h"

int main(int argc, char** argv) {
  namespace key = pallix::engine_answer;
  using pallix::json::Array;
  using pallix::json::Object;
  const pallix::json::Value record = Object{{key::kType, key::kFileType},
                                            {key::kWroteOutput, true},
                                            {key::kInput, argc > 1 ? argv[1] : ""},
                                            {key::kMarks, Array{1, 2, 3}}};
  std::puts(pallix::json::write_compact(record).c_str());
  return 0;
}
