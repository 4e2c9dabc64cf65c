// Speed and memory of the engine, run by hand: prints pages per second for
// reading alone, for reading + table finding + totals checks, and end to end
// with the Excel files written (and with every output: Word file and marked
// copy too), and each run's peak resident memory.
//   engine_speed [PDF or folder ...]   (default: the ICDAR 2013 PDFs of the shared data)
// A 1,000-page PDF is made at run time in the temporary folder (qpdf joins the
// sample pages over and over) to show memory stays flat in the page count.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "job/convert_file.h"
#include "job/inputs.h"
#include "job/stages.h"
#include "pdf/pdf_document.h"
#include "pdf/poppler_setup.h"

extern char** environ;

using namespace pallix::engine;
namespace fs = std::filesystem;

namespace {

constexpr int kLongPdfPages = 1000;

struct Figures {
  int files = 0;
  int pages = 0;
  double seconds = 0;      // wall clock
  double cpu_seconds = 0;  // this process's CPU time: the per-core figure, steady on a busy machine
};

double cpu_now() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

using Phase = Figures (*)(const std::vector<std::string>& pdfs, const std::string& out_dir);

Figures read_only(const std::vector<std::string>& pdfs, const std::string&) {
  Figures f;
  for (const std::string& path : pdfs) {
    auto doc = PdfDocument::open(path);
    if (!doc) continue;
    ++f.files;
    for (int p = 1; p <= doc->page_count(); ++p) {
      if (doc->read_page(p)) ++f.pages;
    }
  }
  return f;
}

enum class Writes { none, excel, all };  // all: .xlsx, .docx and the marked copy of the PDF

Figures pipeline(const std::vector<std::string>& pdfs, const std::string& out_dir, Writes writes) {
  Stages stages = standard_stages();
  if (writes == Writes::none)
    stages.write_excel = [](const ConvertedDocument&,
                            const std::string& stem) -> std::expected<std::string, std::string> {
      return stem + ".xlsx";
    };
  JobOptions options;
  options.report = writes == Writes::all;
  if (writes == Writes::all) options.format = OutputFormat::both;
  OutputNames names;
  Figures f;
  for (const std::string& path : pdfs) {
    const FileOutcome outcome = convert_file(path, join_path(out_dir, names.claim(path)), options, stages);
    if (!outcome.read) continue;
    ++f.files;
    f.pages += outcome.pages;
  }
  return f;
}

Figures read_find_check(const std::vector<std::string>& pdfs, const std::string& out) {
  return pipeline(pdfs, out, Writes::none);
}
Figures end_to_end(const std::vector<std::string>& pdfs, const std::string& out) {
  return pipeline(pdfs, out, Writes::excel);
}
Figures every_output(const std::vector<std::string>& pdfs, const std::string& out) {
  return pipeline(pdfs, out, Writes::all);
}

// Runs one phase in a child process, so its peak memory is its own.
void measure(const char* name, Phase phase, const std::vector<std::string>& pdfs, const std::string& out_dir) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    prepare_pdf_reading();
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_now();
    Figures f = phase(pdfs, out_dir);
    f.cpu_seconds = cpu_now() - cpu_start;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    (void)!::write(fds[1], &f, sizeof f);
    ::_exit(0);
  }
  ::close(fds[1]);
  Figures f;
  const bool got = ::read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!got) {
    std::printf("%-34s failed\n", name);
    return;
  }
  std::printf("%-36s %3d files %5d pages  cpu %6.2f s %6.0f pages/s  wall %6.2f s %6.0f pages/s  peak %6.1f MB\n", name,
              f.files, f.pages, f.cpu_seconds, f.cpu_seconds > 0 ? f.pages / f.cpu_seconds : 0.0, f.seconds,
              f.seconds > 0 ? f.pages / f.seconds : 0.0, usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
}

bool run_program(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int pages_of(const std::string& pdf) {
  prepare_pdf_reading();
  auto doc = PdfDocument::open(pdf);
  return doc ? doc->page_count() : 0;
}

// Joins the sample PDFs over and over until there are enough pages, then keeps
// exactly kLongPdfPages of them.
std::string make_long_pdf(const std::vector<std::string>& pdfs, const fs::path& dir) {
  int per_round = 0;
  for (const std::string& p : pdfs) per_round += pages_of(p);
  if (per_round == 0) return {};
  std::vector<std::string> args = {"qpdf", "--no-warn", "--warning-exit-0", "--empty", "--pages"};
  for (int have = 0; have < kLongPdfPages; have += per_round) args.insert(args.end(), pdfs.begin(), pdfs.end());
  const std::string joined = (dir / "joined.pdf").string();
  const std::string trimmed = (dir / "long-1000-pages.pdf").string();
  args.insert(args.end(), {"--", joined});
  if (!run_program(args)) return {};
  if (!run_program({"qpdf", "--no-warn", "--warning-exit-0", "--empty", "--pages", joined,
                    "1-" + std::to_string(kLongPdfPages), "--", trimmed}))
    return {};
  return trimmed;
}

// Reads every file once so the first measured phase does not pay for the disk.
void warm_file_cache(const std::vector<std::string>& pdfs) {
  std::vector<char> buffer(1 << 16);
  for (const std::string& p : pdfs) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) continue;
    while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
    }
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> inputs(argv + 1, argv + argc);
  if (inputs.empty()) inputs.push_back(PALLIX_SHARED_DATA "/icdar2013/pdf");
  std::vector<std::string> pdfs;
  for (const std::string& input : inputs) {
    auto found = find_inputs(input);
    if (!found) {
      std::fprintf(stderr, "engine_speed: %s\n", found.error().c_str());
      return 2;
    }
    pdfs.insert(pdfs.end(), found->pdfs.begin(), found->pdfs.end());
  }

  const fs::path work = fs::temp_directory_path() / ("pallix-engine-speed-" + std::to_string(::getpid()));
  fs::create_directories(work / "out");
  const std::string out = (work / "out").string();

  warm_file_cache(pdfs);
  std::printf("One core, one page in memory at a time.\n");
  measure("read pages", read_only, pdfs, out);
  measure("read + find tables + check", read_find_check, pdfs, out);
  measure("end to end with .xlsx", end_to_end, pdfs, out);
  measure("end to end with every output", every_output, pdfs, out);

  const std::string long_pdf = make_long_pdf(pdfs, work);
  if (long_pdf.empty()) {
    std::printf("could not make the %d-page PDF (is qpdf installed?)\n", kLongPdfPages);
  } else {
    const std::vector<std::string> one = {long_pdf};
    warm_file_cache(one);
    measure("1,000 pages: read pages", read_only, one, out);
    measure("1,000 pages: read + find + check", read_find_check, one, out);
    measure("1,000 pages: end to end with .xlsx", end_to_end, one, out);
    measure("1,000 pages: every output", every_output, one, out);
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
