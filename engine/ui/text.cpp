/*
 * Keeps the source string and its drawable form in step. A change to the string or to the
 * rich-text switch goes through Reparse, which rebuilds plain_ and runs_ together, so the two
 * describe the same text. Size and alignment are checked on the way in and leave the parsed text
 * alone.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"

namespace engine {

namespace {
const char* AnchorName(TextAnchor a) {
    static const char* const kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                         "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    // The value is used as an index, so the names must stay in TextAnchor's order: MiddleCenter is
    // 4 and picks the fifth entry.
    const int i = static_cast<int>(a);
    return i >= 0 && i < 9 ? kNames[i] : "?";
}
}  // namespace

// A new text element reads dark grey on a light panel, like a fresh label.
Text::Text() { setColor(Color(0.196f, 0.196f, 0.196f, 1.0f)); }

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    Reparse();
}

void Text::Reparse() {
    if (richText_) {
        ParseRichText(text_, plain_, runs_);
        return;
    }
    plain_ = text_;
    runs_.clear();
    // Without tags one run spans the whole string: "Hello" gives start 0 and length 5. Empty text
    // gets no run at all.
    if (!plain_.empty()) runs_.push_back(TextRun{0, static_cast<int>(plain_.size()), false, Color()});
}

void Text::setFontSize(int size) {
    if (size <= 0) {
        Log::Warning(Log::Str("Text '", name(), "': font size ", size, " refused; it stays ", fontSize_));
        return;
    }
    fontSize_ = size;
}

void Text::setAlignment(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    if (i < 0 || i > static_cast<int>(TextAnchor::LowerRight)) {
        Log::Warning(Log::Str("Text '", name(), "': alignment ", i, " refused"));
        return;
    }
    alignment_ = anchor;
}

void Text::setSupportRichText(bool value) {
    if (richText_ == value) return;
    richText_ = value;
    Reparse();
}

void Text::Inspect(Inspector& in) {
    InspectGraphic(in);
    in.Field("text", text_);
    in.Field("font", font_);
    in.Field("fontSize", fontSize_);
    in.Field("alignment", AnchorName(alignment_));
    in.Field("supportRichText", richText_);
    in.Field("lineSpacing", lineSpacing_);
}

}  // namespace engine
