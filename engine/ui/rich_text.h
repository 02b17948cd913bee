#pragma once
// The colour tags of interface text: <color=name> or <color=#rrggbb[aa]> ... </color>, nestable.
// The text is split into runs for the renderer; any other tag, a tag with an unknown colour and
// a stray </color> stay in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextRun {
    int start = 0;        // byte offset into the plain text
    int length = 0;       // bytes
    bool tagged = false;  // false: the Text's own colour
    Color color;          // the tag's colour when tagged
};

// Reuses the capacity of `plain` and `runs`. Adjacent pieces of the same colour share one run;
// an empty text gives no runs.
void ParseRichText(std::string_view source, std::string& plain, std::vector<TextRun>& runs);

}  // namespace engine
