// Which family a run of text is set in, as far as a reader's fonts go: each
// face has a metric-compatible free font, so text keeps its width.
#pragma once

namespace pallix::engine {

enum class FontFace : unsigned char { sans, serif, mono, calibri, cambria };

}  // namespace pallix::engine
