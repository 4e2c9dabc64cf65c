// Commands, run in order:
//   out TEXT      write TEXT to stdout (\n \r \\ \xHH understood)
//   err-mb N      write N MiB to stderr
//   out-mb N      write N MiB of 63-byte lines to stdout
//   sleep MS      sleep
//   stdin         read stdin to its end, print "stdin:<bytes>"
//   fds           print "fd:<n>" for every open descriptor above 2
//   sigpipe       print "sigpipe:default" or "sigpipe:other"
//   args          print every argument as "arg:<text>" and stop
//   kill          end by SIGTERM
//   exit N        exit with status N
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

void write_all(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n <= 0) std::exit(100);
    done += static_cast<std::size_t>(n);
  }
}

std::string unescape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\\' || !p[1]) {
      out.push_back(*p);
      continue;
    }
    ++p;
    if (*p == 'n') out.push_back('\n');
    else if (*p == 'r') out.push_back('\r');
    else if (*p == 'x' && p[1] && p[2]) {
      out.push_back(static_cast<char>(std::strtol(std::string(p + 1, 2).c_str(), nullptr, 16)));
      p += 2;
    } else out.push_back(*p);
  }
  return out;
}

void list_fds() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) std::exit(101);
  const int own = ::dirfd(dir);
  std::string out;
  while (dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    int fd = std::atoi(e->d_name);
    if (fd > 2 && fd != own) out += "fd:" + std::to_string(fd) + "\n";
  }
  ::closedir(dir);
  write_all(1, out);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string cmd = argv[i];
    const char* arg = i + 1 < argc ? argv[i + 1] : "";
    if (cmd == "out") write_all(1, unescape(arg)), ++i;
    else if (cmd == "err-mb" || cmd == "out-mb") {
      std::string line(63, cmd == "err-mb" ? 'e' : 'o');
      line += '\n';
      std::string mib;
      for (int k = 0; k < 16384; ++k) mib += line;
      for (int k = 0; k < std::atoi(arg); ++k) write_all(cmd == "err-mb" ? 2 : 1, mib);
      ++i;
    } else if (cmd == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg))), ++i;
    else if (cmd == "stdin") {
      char buf[4096];
      long total = 0;
      ssize_t n;
      while ((n = ::read(0, buf, sizeof buf)) > 0) total += n;
      write_all(1, "stdin:" + std::to_string(total) + (n < 0 ? " error" : "") + "\n");
    } else if (cmd == "fds") list_fds();
    else if (cmd == "sigpipe") {
      struct sigaction sa {};
      ::sigaction(SIGPIPE, nullptr, &sa);
      write_all(1, sa.sa_handler == SIG_DFL ? "sigpipe:default\n" : "sigpipe:other\n");
    } else if (cmd == "args") {
      for (int k = 0; k < argc; ++k) write_all(1, std::string("arg:") + argv[k] + "\n");
      return 0;
    } else if (cmd == "kill") ::kill(::getpid(), SIGTERM), ::pause();
    else if (cmd == "exit") return std::atoi(arg);
    else return 99;
  }
  return 0;
}
