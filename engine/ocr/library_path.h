// Where libpallixvision sits: in the application bundle's Frameworks folder,
// found from the engine's own place in the bundle.
#pragma once

#include <string>

namespace pallix::engine {

// Names a library file to load instead of the bundle's; tests point it at a
// build tree's library, or at nothing to see the engine carry on without one.
inline constexpr const char* kVisionLibraryVariable = "PALLIX_VISION_LIBRARY";

// The library beside an engine at `engine_path`:
// …/Contents/Helpers/pallix-core.app/Contents/MacOS/pallix-core ->
// …/Contents/Frameworks/libpallixvision.so. Empty when the path is too short
// to have a bundle around it.
std::string vision_library_beside(const std::string& engine_path);

// The override when it is set and not empty, else the library beside the
// running executable (/proc/self/exe; the working directory and search paths
// play no part, so another file of that name cannot be slipped in). Empty
// when neither can be had.
std::string vision_library_path();

}  // namespace pallix::engine
