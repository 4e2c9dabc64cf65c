// Tesseract spreads a line's reading over an OpenMP team of its own. With a
// page on every core already, those teams only fight over the cores (and
// their threads spin while they wait): a page reads many times slower.
#pragma once

namespace pallix::engine {

// Keeps every reading started from the calling thread on that thread,
// unless the user chose a thread limit of their own (OMP_THREAD_LIMIT).
// OpenMP keeps this setting per thread, so each thread that reads calls it.
// The variable alone is not enough: the engine links Tesseract for reading
// cells, so the OpenMP runtime starts, and reads the variable, before main.
void read_on_this_thread_only();

}  // namespace pallix::engine
