/*
 * Looks up a string by table and key and writes it to the Text on the same object. It does so on
 * enabling, on SetKey and, while enabled, at each locale change.
 */
#include "engine/ui/LocalizedText.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void LocalizedText::Reflect(TypeBuilder<LocalizedText>& t) {
    t.Field("table", &LocalizedText::table);
    t.Field("key", &LocalizedText::key);
    t.Method("SetKey", &LocalizedText::SetKey);
    t.Method("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::OnEnable() {
    // The callback captures this, so it must be removed in OnDisable before the component can go
    // away.
    subscription_ = engine().localization().SubscribeLocaleChanged([this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    engine().localization().UnsubscribeLocaleChanged(subscription_);
    subscription_ = 0;
}

void LocalizedText::SetKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizedText::Refresh() {
    Text* label = GetComponent<Text>();
    // An empty key leaves the label's present text untouched.
    if (!label || key.empty()) return;
    const Localization& loc = engine().localization();
    if (table == Localization::DefaultTable) {
        label->text = loc.Get(key);
        return;
    }
    const StringTable* t = loc.GetTable(table);
    // A table that is not found blanks the label.
    label->text = t ? t->Get(key) : std::string();
}

}  // namespace engine
