// Any bytes as a PDF through the whole conversion: reading, table finding, the
// checks, every writer and the answer record. It must end in an outcome (a
// refusal is fine), and what the outcome lists as written must be there, whole,
// with no temporary file left beside it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../protocol/invariant.h"
#include "job/convert_file.h"
#include "job/records.h"
#include "job/stages.h"
#include "pallix_json/json.h"
#include "pdf/poppler_setup.h"

namespace fs = std::filesystem;
using pallix::fuzzing::require;

namespace {

// One scratch folder per fuzzing process, emptied after every input.
const fs::path& scratch() {
  static const fs::path folder = [] {
    std::string name = (fs::temp_directory_path() / "pallix-fuzz-XXXXXX").string();
    require(::mkdtemp(name.data()) != nullptr, "a scratch folder can be made", name);
    return fs::path(name);
  }();
  return folder;
}

pallix::engine::Stages stages_without_recognition() {
  auto stages = pallix::engine::standard_stages();
  // Text recognition is a library of its own with its own fuzzing; here it
  // would only spend the time on rendering pictures of noise.
  stages.read_image_page = {};
  return stages;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pallix::engine::prepare_pdf_reading();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pallix::engine;
  static const Stages stages = stages_without_recognition();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path input = scratch() / "input.pdf";
  const fs::path out = scratch() / "out";
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::create_directories(out);

  JobOptions options;
  options.input = input.string();
  options.output_folder = out.string();
  options.format = OutputFormat::both;
  const FileOutcome outcome = convert_file(input.string(), (out / "input").string(), options, stages);

  const std::string what = "(the input is the fuzzer's current file)";
  require(outcome.error.has_value() != outcome.wrote_output, "an outcome is either written or refused", what);
  if (outcome.error) require(!outcome.error->empty(), "a refusal says why", what);
  std::size_t listed = 0;
  for (const std::string& path : outcome.outputs) {
    std::error_code ec;
    require(fs::file_size(path, ec) > 0 && !ec, "a listed output exists and is not empty", path);
    ++listed;
  }
  std::size_t present = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    (void)entry;
    ++present;
  }
  require(present == listed, "nothing but the listed outputs is left in the output folder", what);

  const auto record = pallix::json::parse(pallix::json::write_compact(file_record(outcome)));
  require(record.has_value(), "the answer record is valid JSON", what);

  fs::remove_all(out);
  return 0;
}
