// Reads written files back through independent readers (openpyxl, python-docx),
// so the tests see what an office application would, not what we meant to write.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace pallix::engine::testing {

// What a shell command prints on standard output; `status` gets its exit status, or -1 when it did not start.
inline std::string command_output(const std::string& command, int* status = nullptr) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (status) *status = -1;
  if (pipe == nullptr) return output;
  char buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int ended = ::pclose(pipe);
  if (status) *status = ended;
  return output;
}

// Key -> JSON value, as the dump_*.py scripts beside the tests print them.
using FileFacts = std::map<std::string, std::string>;
using WorkbookFacts = FileFacts;

inline std::string script_path(const std::string& script) {
  return (std::filesystem::path(PALLIX_TEST_FIXTURES).parent_path() / "write" / script).string();
}

inline std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Only "error" (the reader's complaint) when it could not open the file.
inline FileFacts read_facts(const std::string& script, const std::string& path, const std::string& mode = "") {
  const std::string command = "/usr/bin/python3 " + shell_quoted(script_path(script)) + " " + shell_quoted(path) +
                              (mode.empty() ? "" : " " + mode) + " 2>&1";
  FileFacts facts;
  int status = 0;
  const std::string output = command_output(command, &status);
  if (status != 0) {
    facts["error"] = output;
    return facts;
  }
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) facts[line.substr(0, tab)] = line.substr(tab + 1);
    start = end + 1;
  }
  return facts;
}

inline WorkbookFacts read_workbook(const std::string& path, const std::string& mode = "") {
  return read_facts("dump_workbook.py", path, mode);
}

inline FileFacts read_document(const std::string& path) { return read_facts("dump_document.py", path); }

// A JSON string literal for `text` as json.dumps(ensure_ascii=False) writes it
// (enough for the texts these tests use).
inline std::string json_text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace pallix::engine::testing
