// Times pallix_vision_recognise on 300-dpi pages and scores its words
// against each page's text layer, next to the tesseract command line run on
// the same image once with eng and once with ara (what our one call does in
// its two passes). Prints a table; run by hand:
//   vision_bench [PAGE_NAME...]
#include "json_reader.h"
#include "page_pixels.h"
#include "word_recall.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace VisionTest;

namespace {

using Recognise = char* (*)(const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const char*);
using Free = void (*)(char*);

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename Work>
double timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return seconds(std::chrono::steady_clock::now() - start);
}

bool run(const std::string& command) {
  const int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs the tesseract command line on the page with one model, its output
// thrown away; answers its peak memory in KiB, or -1 when it failed.
long tesseractCli(const std::string& pgm, const char* model) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("tesseract", "tesseract", pgm.c_str(), "-", "--oem", "1", "--psm", "3", "-l", model,
           static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the library (and with it Tesseract's OpenMP runtime) is loaded.
  setenv("OMP_THREAD_LIMIT", "1", 1);
  // The shared data's pages name fonts they do not embed: drawn with the
  // tests' fonts only, the figures compare across machines.
  setenv("FONTCONFIG_FILE", PALLIX_FONTCONFIG_FILE, 1);
  const std::string pages = PALLIX_VISION_PAGES;
  if (!run("/usr/bin/python3 " + std::string(PALLIX_RENDER_PAGES) + " " + pages + " " + PALLIX_SHARED_DATA)) {
    std::fprintf(stderr, "vision_bench: rendering the pages failed\n");
    return 1;
  }
  const bool haveCli = run("command -v tesseract > /dev/null");

  void* library = dlopen(PALLIX_VISION_LIBRARY, RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "vision_bench: %s\n", dlerror());
    return 1;
  }
  auto recognise = reinterpret_cast<Recognise>(dlsym(library, "pallix_vision_recognise"));
  auto release = reinterpret_cast<Free>(dlsym(library, "pallix_vision_free"));

  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.empty()) {
    names = {"plain", "ruled", "report-plain", "report-ruled-a", "report-ruled-b", "scan-ruled-a", "scan-ruled-c"};
  }

  long cliPeak = 0;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("%-16s %10s %7s %7s %7s %8s %8s %7s\n", "page", "size", "ours s", "recall", "boxes", "cli eng", "cli ara",
              "ratio");
  for (const std::string& name : names) {
    const std::string pgm = pages + "/" + name + ".pgm";
    if (!std::filesystem::exists(pgm)) {
      std::printf("%-16s not rendered\n", name.c_str());
      continue;
    }
    const BgrxPage page = loadPage(pgm);
    std::string answer;
    const double ours = timed([&] {
      char* text = recognise(page.data(), page.width, page.height, page.bytesPerRow, "en-US");
      answer = text ? text : "";
      release(text);
    });
    const auto value = parseJson(answer);
    Score score;
    if (value && value->object().contains("words")) {
      const auto layer = loadWords(pages + "/" + name + ".tsv");
      // A scan's words stand elsewhere than its original's: texts only.
      score = name.starts_with("scan-") ? scoreTexts(layer, answerWords(*value))
                                        : scoreWords(layer, answerWords(*value), page);
    }

    double eng = 0, ara = 0;
    if (haveCli) {
      eng = timed([&] { cliPeak = std::max(cliPeak, tesseractCli(pgm, "eng")); });
      ara = timed([&] { cliPeak = std::max(cliPeak, tesseractCli(pgm, "ara")); });
    }
    const std::string size = std::to_string(page.width) + "x" + std::to_string(page.height);
    const std::string boxes = name.starts_with("scan-") ? "-" : std::to_string(score.boxShare()).substr(0, 5);
    std::printf("%-16s %10s %7.2f %7.3f %7s %8.2f %8.2f %7.2f\n", name.c_str(), size.c_str(), ours, score.recall(),
                boxes.c_str(), eng, ara, haveCli ? ours / (eng + ara) : 0.0);
  }
  std::printf(
      "peak memory: this process %ld MiB (holding each page as BGRX too), "
      "tesseract command line %ld MiB\n",
      peakKilobytes() / 1024, cliPeak / 1024);
  if (!haveCli) std::printf("(tesseract command line not installed: Debian package tesseract-ocr)\n");
  return 0;
}
