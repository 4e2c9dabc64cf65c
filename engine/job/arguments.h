// The engine's command line:
//   pallix-core INPUT -o OUTPUT_FOLDER [--format excel|word|both] [--mode keep|text]
//               [--no-report] [--json] [--jobs N]
// plus --help and --version.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace pallix::engine {

enum class OutputFormat { excel, word, both };
enum class WordMode { keep, text };

struct JobOptions {
  std::string input;          // a PDF, or a folder of PDFs
  std::string output_folder;  // created with its parents when missing
  OutputFormat format = OutputFormat::excel;
  WordMode mode = WordMode::keep;
  bool report = true;  // a marked copy of each PDF with its checked totals
  bool json = false;   // JSON lines on standard output instead of the readable report
  int jobs = 0;        // files and recognised pages worked on at once; 0 is one per core
};

// The most workers --jobs may ask for: more than any machine's cores, few
// enough that a typing slip does not start thousands of threads.
inline constexpr int kMostJobs = 256;

enum class Command { convert, help, version };

struct ParsedCommand {
  Command command = Command::convert;
  JobOptions options;  // meaningful for Command::convert
};

// `args` excludes the program name. The error is one sentence for standard error.
std::expected<ParsedCommand, std::string> parse_arguments(std::span<const std::string_view> args);

std::string usage_text();
std::string version_text();

}  // namespace pallix::engine
