#pragma once
// A structural check of a TrueType or OpenType font before Dear ImGui gets it. ImGui's font
// rasteriser trusts its input: an empty, garbage or truncated file stops the program with an
// assertion or reads past the buffer. The check walks what the rasteriser will read through:
// the table directory, the tables it needs, the glyph index and the character maps, and refuses
// a file whose offsets lead outside it.
#include <span>
#include <string>

namespace engine {

// True when `data` is a font the rasteriser can read; otherwise false with `problem` set to a
// short reason ("empty", "not a TrueType or OpenType font", "table 'glyf' runs past the end").
// The contents of each glyph outline are not checked: the file is the system's own font.
bool CheckFontData(std::span<const unsigned char> data, std::string& problem);

}  // namespace engine
