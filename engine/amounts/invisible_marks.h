// Characters that print nothing, as the rooms reading amounts and labels see them.
#pragma once

namespace pallix::engine {

// Direction marks and zero-width characters that right-to-left PDFs scatter
// into text; they show nothing and only get in the way of reading it.
bool is_invisible_mark(char32_t c);

}  // namespace pallix::engine
