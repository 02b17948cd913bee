#pragma once
// A text element: the string, its font size, colour and alignment. With richText on, colour
// tags are split into runs (see rich_text.h); the renderer draws plainText() run by run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    // Ignored, with a warning, unless positive.
    void setFontSize(int size);
    // A font name for the renderer; empty means its default font.
    const std::string& font() const { return font_; }
    void setFont(std::string name) { font_ = std::move(name); }
    TextAnchor alignment() const { return alignment_; }
    // Values outside the nine anchors are refused with a warning.
    void setAlignment(TextAnchor anchor);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float value) { lineSpacing_ = value; }

    // The text without its colour tags (the text itself when rich text is off) and its runs.
    const std::string& plainText() const { return plain_; }
    const std::vector<TextRun>& runs() const { return runs_; }

    void Inspect(Inspector& in) override;

private:
    void Reparse();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    std::string plain_;
    std::vector<TextRun> runs_;
};

}  // namespace engine
