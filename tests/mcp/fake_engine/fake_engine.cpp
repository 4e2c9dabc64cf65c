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
//   read PATH     print "read:ok" when PATH opens for reading, else "read:denied"
//   write PATH    likewise for creating PATH: "write:ok" or "write:denied"
//   connect PORT  likewise for a TCP connection to 127.0.0.1:PORT
//   alloc-mb N    take N MiB of memory one MiB at a time, each one touched
//   err TEXT      write TEXT to stderr (escapes as for out)
//   progress F N P M   report page P of M of file F of N on stderr, as the engine does
//   pidfile PATH  write the process id to PATH (also spelt pid-file)
//   ignore-term   let SIGTERM pass unheeded from now on
//   env NAME      print "env:<value>", or "env:" and nothing when unset
// With PALLIX_FAKE_ENGINE_COMMANDS set, the commands are its blank-separated
// words; else, beside a file named like itself plus ".commands", they are that
// file's words; either way its arguments are ignored, so it can stand in for
// the engine behind the real server, which passes the engine's own arguments.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pallix_json/engine_progress_keys.h"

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

void report(const std::string& what, bool ok) { write_all(1, what + (ok ? ":ok\n" : ":denied\n")); }

bool opens(const char* path, int flags) {
  const int fd = ::open(path, flags | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

bool connects(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

void take_memory(int mib) {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int k = 0; k < mib; ++k) {
    blocks.emplace_back(new char[1 << 20]);
    std::memset(blocks.back().get(), 1, 1 << 20);
  }
  write_all(1, "alloc:done\n");
}

// The commands: from the environment, from the file beside the program, else the arguments.
std::vector<std::string> commands(int argc, char** argv) {
  if (const char* words = std::getenv("PALLIX_FAKE_ENGINE_COMMANDS")) {
    std::istringstream in(words);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
  }
  std::ifstream script(std::string(argv[0]) + ".commands");
  if (script) return {std::istream_iterator<std::string>(script), std::istream_iterator<std::string>()};
  return {argv + 1, argv + argc};
}

std::string progress_line(const std::vector<std::string>& counts) {
  namespace keys = pallix::engine_progress;
  std::ostringstream line;
  line << keys::kLinePrefix << "{\"" << keys::kFile << "\":" << counts[0] << ",\"" << keys::kFiles << "\":" << counts[1]
       << ",\"" << keys::kPage << "\":" << counts[2] << ",\"" << keys::kPages << "\":" << counts[3] << "}\n";
  return line.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> cmds = commands(argc, argv);
  const int count = static_cast<int>(cmds.size());
  for (int i = 0; i < count; ++i) {
    std::string cmd = cmds[i];
    const char* arg = i + 1 < count ? cmds[i + 1].c_str() : "";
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
    } else if (cmd == "err") write_all(2, unescape(arg)), ++i;
    else if (cmd == "progress" && i + 4 < count) {
      write_all(2, progress_line({cmds.begin() + i + 1, cmds.begin() + i + 5}));
      i += 4;
    } else if (cmd == "pidfile" || cmd == "pid-file") {
      std::ofstream(arg) << ::getpid() << '\n';
      ++i;
    } else if (cmd == "ignore-term") ::signal(SIGTERM, SIG_IGN);
    else if (cmd == "env") {
      const char* value = std::getenv(arg);
      write_all(1, std::string("env:") + (value ? value : "") + "\n");
      ++i;
    } else if (cmd == "kill") ::kill(::getpid(), SIGTERM), ::pause();
    else if (cmd == "exit") return std::atoi(arg);
    else if (cmd == "read") report("read", opens(arg, O_RDONLY)), ++i;
    else if (cmd == "write") report("write", opens(arg, O_WRONLY | O_CREAT)), ++i;
    else if (cmd == "connect") report("connect", connects(std::atoi(arg))), ++i;
    else if (cmd == "alloc-mb") take_memory(std::atoi(arg)), ++i;
    else return 99;
  }
  return 0;
}
