/*
 * Describes the two conversion tools as JSON objects, each with a name, a title, a description and
 * an input schema. `tools` calls `descriptor` once per tool, which starts from the shared
 * properties and adds the one input argument that differs between them. The whole list is built
 * anew on each call.
 */
#include "protocol/tool_catalogue.h"

#include <string>
#include <utility>

namespace pallix::protocol {
namespace {

json::Value property(std::string_view type, std::string_view description) {
  json::Object p;
  p.emplace("type", std::string(type));
  p.emplace("description", std::string(description));
  return p;
}

// The fallback is published as the schema's default. It is not checked against `values`, so the
// caller must pass one of them.
json::Value choice(std::string_view description, json::Array values, std::string_view fallback) {
  json::Object p;
  p.emplace("default", std::string(fallback));
  p.emplace("description", std::string(description));
  p.emplace("enum", std::move(values));
  p.emplace("type", "string");
  return p;
}

// The four arguments both tools take, with identical schemas.
json::Object shared_properties() {
  json::Object props;
  json::Object check_report;
  check_report.emplace("default", true);
  check_report.emplace("description", "Also write a copy of each PDF with its checked totals marked.");
  check_report.emplace("type", "boolean");
  props.emplace("check_report", std::move(check_report));
  props.emplace("format", choice("excel, word, or both.", json::Array{"excel", "word", "both"}, "excel"));
  props.emplace("output_folder",
                property("string", "Folder to write the Excel and Word files into. Created if missing."));
  props.emplace("word_mode", choice("Word only: keep the page layout, or text for plain flowing text.",
                                    json::Array{"keep", "text"}, "keep"));
  return props;
}

// Adds the tool's own input to the shared properties and makes it required. With "path" as the
// key, the schema has five properties, of which "path" and "output_folder" are required.
json::Value descriptor(std::string_view name, std::string_view title, std::string_view description,
                       std::string_view input_key, std::string_view input_description) {
  json::Object props = shared_properties();
  props.emplace(std::string(input_key), property("string", input_description));

  json::Object schema;
  schema.emplace("properties", std::move(props));
  // The other three properties, check_report, format and word_mode, carry defaults and stay
  // optional.
  schema.emplace("required", json::Array{std::string(input_key), "output_folder"});
  schema.emplace("type", "object");

  json::Object tool;
  tool.emplace("description", std::string(description));
  tool.emplace("inputSchema", std::move(schema));
  tool.emplace("name", std::string(name));
  tool.emplace("title", std::string(title));
  return tool;
}

}  // namespace

// The input keys given here, "path" and "folder", must agree with `input_key_of` in tool_call.cpp,
// which picks the argument to read by tool name.
json::Array tools() {
  return json::Array{
      descriptor(kConvertPdf, "Convert a PDF",
                 "Convert one PDF to Excel and/or Word on this computer. Returns each table's tie-out verdict "
                 "(TIE, MISMATCH, UNCHECKED) and the paths written. A PDF Pallix cannot read is refused and "
                 "nothing is written for it.",
                 "path", "Full path to one PDF."),
      descriptor(kConvertBatch, "Convert a folder of PDFs",
                 "Convert every PDF in a folder, as Pallix's batch does, including the checks across "
                 "statements. Returns one record per file and a summary.",
                 "folder", "Full path to a folder of PDFs."),
  };
}

}  // namespace pallix::protocol
