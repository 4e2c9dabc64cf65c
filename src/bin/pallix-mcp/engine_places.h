// Where the engine may go on this machine: what it runs from, what it reads and
// the one folder it writes, each as a real path.
#pragma once

#include <string>
#include <vector>

namespace pallix::mcp {

struct EnginePlaces {
  std::vector<std::string> run;    // read and execute: system programs and libraries, the app bundle
  std::vector<std::string> read;   // read only: settings of the system, fonts, models, the input
  std::vector<std::string> write;  // read, write, make and remove: the output folder, the null device
};

// The places for one conversion of `input` (a file or folder) into
// `output_folder`, both already resolved. An empty path adds nothing. The
// output folder may not exist yet, since the engine makes it: then its nearest
// existing parent is the place written.
EnginePlaces engine_places(const std::string& engine, const std::string& input, const std::string& output_folder);

}  // namespace pallix::mcp
