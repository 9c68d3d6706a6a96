/*
 * Turns a label's fields into one draw command; the shared part comes from BaseCommand and the
 * text settings are copied on top.
 */
#include "engine/ui/Text.hpp"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
    t.Field("wrap", &Text::wrap);
    t.Method("SetText", &Text::SetText);
}

void Text::Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const {
    // An empty label adds nothing to the list.
    if (text.empty()) return;
    UiDrawCommand cmd = BaseCommand(UiDrawCommand::Kind::Text, ctx);
    cmd.text = text;
    cmd.font = font;
    cmd.fontSize = fontSize;
    cmd.alignment = alignment;
    cmd.richText = richText;
    cmd.wrap = wrap;
    // Appended, since the list already holds the commands of graphics beneath this one.
    out.push_back(std::move(cmd));
}

}  // namespace engine
