// How the engine tells the server, page by page, how far a job has come. The
// server asks for it through the environment; the engine then writes one line
// per page done on standard error: the prefix and a compact JSON object with
// these members. Standard output, the answer, is not touched. Both sides take
// the names from here, so they cannot drift apart.
#pragma once

namespace pallix::engine_progress {

// Set to "1" in the engine's environment to have the lines written.
inline constexpr const char* kEnvironmentVariable = "PALLIX_PROGRESS_LINES";
inline constexpr const char* kLinePrefix = "pallix-core progress: ";

inline constexpr const char* kFile = "file";    // the file being read, from 1
inline constexpr const char* kFiles = "files";  // how many the job has
inline constexpr const char* kPage = "page";    // pages of that file done
inline constexpr const char* kPages = "pages";  // pages that file has

}  // namespace pallix::engine_progress
