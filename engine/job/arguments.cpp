/*
 * Turns the argument list into a ParsedCommand, or into an error message that points to --help. A
 * first pass looks only for help and version; a second walks the arguments from left to right, and
 * an option that needs a value takes the next argument with it. Words and numbers go through small
 * parsers that return nothing for what they do not know, which leaves the wording of the error to
 * the caller. Input and output folder are required, but this is tested only after the walk, since
 * they may stand in any order.
 */
#include "job/arguments.h"

#include <optional>

#ifndef PALLIX_VERSION
#error "PALLIX_VERSION must be defined by the build"
#endif

namespace pallix::engine {
namespace {

// The hint is appended after a space, so each message has to be a finished sentence. The result
// converts to any std::expected with a string error, which lets both parse_arguments and its inner
// lambda return it.
std::unexpected<std::string> fail(std::string message) {
  return std::unexpected(std::move(message) + " Run 'pallix-core --help' for the usage.");
}

// The match is exact and case-sensitive: "Excel" gives nothing.
std::optional<OutputFormat> format_named(std::string_view v) {
  if (v == "excel") return OutputFormat::excel;
  if (v == "word") return OutputFormat::word;
  if (v == "both") return OutputFormat::both;
  return std::nullopt;
}

std::optional<WordMode> mode_named(std::string_view v) {
  if (v == "keep") return WordMode::keep;
  if (v == "text") return WordMode::text;
  return std::nullopt;
}

// Accepts plain digits only, so "+4", "-1" and "4 " give nothing, while "007" is 7. The limit of
// three characters keeps n at 999 or less, so the sum cannot overflow before the range is tested.
std::optional<int> jobs_named(std::string_view v) {
  if (v.empty() || v.size() > 3) return std::nullopt;
  int n = 0;
  for (const char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // Zero is refused here although JobOptions uses it for one per core: that default is reached by
  // leaving the option out.
  if (n < 1 || n > kMostJobs) return std::nullopt;
  return n;
}

// An unknown name leaves the target as it was and returns false.
template <class T>
bool set_if_named(std::optional<T> named, T& target) {
  if (named) target = *named;
  return named.has_value();
}

}  // namespace

std::expected<ParsedCommand, std::string> parse_arguments(std::span<const std::string_view> args) {
  // Help and version win wherever they stand, as people expect of a command.
  for (std::string_view a : args) {
    // What follows "--" is an input even if it is spelled "--help". This pass does not know which
    // arguments are values, so "-o --help" asks for help.
    if (a == "--") break;
    if (a == "--help" || a == "-h") return ParsedCommand{Command::help, {}};
    if (a == "--version") return ParsedCommand{Command::version, {}};
  }

  ParsedCommand parsed;
  JobOptions& o = parsed.options;
  // Optional, so that an argument given as an empty string still counts as given: "" followed by
  // "a.pdf" is refused as two inputs.
  std::optional<std::string> input, output;
  bool format_seen = false, mode_seen = false, jobs_seen = false, options_ended = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Advances the loop's own index, so the value is not read again as an argument; call it once
    // per option. The next argument is taken whatever it looks like: "-o --json" names a folder
    // "--json" and does not switch JSON on.
    auto value = [&](std::string_view option) -> std::expected<std::string_view, std::string> {
      if (i + 1 >= args.size()) return fail("The option " + std::string(option) + " needs a value.");
      return args[++i];
    };
    // The test for an empty argument has to come before a[0]. A lone "-" is taken as an input, not
    // as an option.
    if (options_ended || a.empty() || a[0] != '-' || a == "-") {
      if (input)
        return fail("Only one input can be given, a PDF or a folder; found '" + *input + "' and '" + std::string(a) +
                    "'.");
      input = std::string(a);
    } else if (a == "--") {
      // Only the first "--" gets here; a later one is caught by the branch above and taken as an
      // input.
      options_ended = true;
    } else if (a == "-o") {
      if (output) return fail("The output folder (-o) is given twice.");
      auto v = value(a);
      if (!v) return std::unexpected(v.error());
      if (v->empty()) return fail("The output folder (-o) must not be empty.");
      output = std::string(*v);
    } else if (a == "--format" || a == "--mode") {
      const bool is_format = a == "--format";
      // A reference to the flag of the option at hand, so setting it below marks the right one of
      // the two.
      bool& seen = is_format ? format_seen : mode_seen;
      if (seen) return fail("The option " + std::string(a) + " is given twice.");
      auto v = value(a);
      if (!v) return std::unexpected(v.error());
      const bool known = is_format ? set_if_named(format_named(*v), o.format) : set_if_named(mode_named(*v), o.mode);
      if (!known)
        return fail(std::string(a) + (is_format ? " must be excel, word or both" : " must be keep or text") +
                    ", not '" + std::string(*v) + "'.");
      seen = true;
    } else if (a == "--jobs") {
      if (jobs_seen) return fail("The option --jobs is given twice.");
      auto v = value(a);
      if (!v) return std::unexpected(v.error());
      const auto jobs = jobs_named(*v);
      if (!jobs)
        return fail("--jobs must be a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
                    std::string(*v) + "'.");
      o.jobs = *jobs;
      jobs_seen = true;
    } else if (a == "--no-report") {
      // Switches without a value may be repeated, since setting them again changes nothing.
      o.report = false;
    } else if (a == "--json") {
      o.json = true;
    } else {
      return fail("Unknown option '" + std::string(a) + "'.");
    }
  }
  if (!input || input->empty()) return fail("No input given: name a PDF or a folder of PDFs.");
  if (!output) return fail("No output folder given: add -o OUTPUT_FOLDER.");
  o.input = std::move(*input);
  o.output_folder = std::move(*output);
  return parsed;
}

// The text is fixed, so a new option, choice or default has to be entered here by hand as well.
std::string usage_text() {
  return "Usage: pallix-core INPUT -o OUTPUT_FOLDER [--format excel|word|both] [--mode keep|text]\n"
         "                   [--no-report] [--json] [--jobs N]\n"
         "       pallix-core --help | --version\n"
         "\n"
         "Converts the tables of a PDF, or of every PDF directly inside a folder, to Excel\n"
         "and checks that each table's printed totals add up (TIE, MISMATCH or UNCHECKED).\n"
         "\n"
         "  INPUT             a PDF file, or a folder whose PDFs are converted in name order\n"
         "  -o OUTPUT_FOLDER  where NAME.xlsx is written for NAME.pdf; created if missing\n"
         "  --format F        excel (default), word or both\n"
         "  --mode M          Word layout: keep (default) the page layout, or text\n"
         "  --no-report       do not write a marked copy of each PDF with its checked totals\n"
         "  --json            one JSON object per line on standard output instead of a report\n"
         "  --jobs N          work on N files (and scanned pages) at once; default one per core\n"
         "\n"
         "Exit status: 0 every input converted, 1 some input refused or failed,\n"
         "2 bad arguments or an output folder that cannot be made.\n";
}

// PALLIX_VERSION has to be defined as a quoted string, because it is joined to its neighbours as
// adjacent literals.
std::string version_text() { return "pallix-core " PALLIX_VERSION "\n"; }

}  // namespace pallix::engine
