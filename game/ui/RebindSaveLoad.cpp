/*
 * Keeps named sets of key bindings and on-screen button settings in GlobalVariables and mirrors
 * them to the preference store as one text plus the name of the current layout. OnGameStart fills
 * that state without a component; Awake loads it again, applies the current layout and wires the
 * menu controls. While the menu is open, the live values sit in the action asset and the two
 * sliders, so switching or creating a layout first saves them under the old name and only then
 * loads or resets.
 */
#include "game/ui/RebindSaveLoad.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/input/BindingOverrides.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/LayoutStore.hpp"

namespace game {

void RebindSaveLoad::Reflect(engine::TypeBuilder<RebindSaveLoad>& t) {
    t.Field("actions", &RebindSaveLoad::actions);
    t.Field("layoutDropdown", &RebindSaveLoad::layoutDropdown);
    t.Field("layoutNameInput", &RebindSaveLoad::layoutNameInput);
    t.Field("createNewLayoutButton", &RebindSaveLoad::createNewLayoutButton);
    t.Field("createLayout", &RebindSaveLoad::createLayout);
    t.Field("createLayoutConfirmButton", &RebindSaveLoad::createLayoutConfirmButton);
    t.Field("cancelNewLayoutButton", &RebindSaveLoad::cancelNewLayoutButton);
    t.Field("editLayoutButton", &RebindSaveLoad::editLayoutButton);
    t.Field("editLayout", &RebindSaveLoad::editLayout);
    t.Field("editLayoutNameInput", &RebindSaveLoad::editLayoutNameInput);
    t.Field("editLayoutConfirmButton", &RebindSaveLoad::editLayoutConfirmButton);
    t.Field("canceleditLayoutButton", &RebindSaveLoad::canceleditLayoutButton);
    t.Field("deleteLayoutButton", &RebindSaveLoad::deleteLayoutButton);
    t.Field("errorText", &RebindSaveLoad::errorText);
    t.Field("buttonPressedOpacitySlider", &RebindSaveLoad::buttonPressedOpacitySlider);
    t.Field("buttonUnpressedOpacitySlider", &RebindSaveLoad::buttonUnpressedOpacitySlider);
    t.Field("onSaveNewLayoutCompleted", &RebindSaveLoad::onSaveNewLayoutCompleted);
    t.Field("onEditLayoutCompleted", &RebindSaveLoad::onEditLayoutCompleted);
    t.Method("SaveNewLayout", &RebindSaveLoad::SaveNewLayout);
    t.Method("EditLayoutName", &RebindSaveLoad::EditLayoutName);
    t.Method("DeleteCurrentLayout", &RebindSaveLoad::DeleteCurrentLayout);
    t.Method("ResetBindings", &RebindSaveLoad::ResetBindings);
}

LayoutMap& RebindSaveLoad::LoadedLayouts() {
    return GlobalVariables::Layouts;
}

std::string& RebindSaveLoad::currentLoadedLayout() {
    return GlobalVariables::currentLayoutName;
}

// --- without a layout manager ---

void RebindSaveLoad::OnGameStart(engine::Engine& engine) {
    const engine::PreferenceStore& prefs = engine.prefs();
    // Set before the layouts are read, so that the early returns below still leave a current name:
    // the stored one, or DEFAULT if none is stored.
    GlobalVariables::currentLayoutName = prefs.GetString(CurrentLayoutKey, DefaultLayoutName);
    const std::string stored = prefs.GetString(LayoutsKey, "");
    if (stored.empty()) {
        engine::Log::Info(
            "No saved layouts found. Default layout will be created when rebind menu is opened");
        return;
    }
    // Unreadable text is only reported here. The stored string and the map stay as they are, and
    // LoadLayouts makes the backup copy when the menu comes up.
    std::optional<LayoutMap> layouts = LayoutStore::Read(stored);
    if (!layouts) {
        engine::Log::Info("Unable to load layouts. Maybe it was saved in an older format previously.");
        return;
    }
    GlobalVariables::Layouts = std::move(*layouts);
    // The player's rebound keys hold in play from the start, not only after a visit to the controls menu.
    auto it = GlobalVariables::Layouts.find(GlobalVariables::currentLayoutName);
    if (it == GlobalVariables::Layouts.end()) return;
    if (auto asset = engine.Module<engine::InputSystem>().LoadAsset(ActionsPath))
        engine::BindingOverrides::Load(*asset, it->second.rebindJSON);
}

// Writes the whole map as one string, so a change to one layout rewrites them all. With flush
// false the Save call is left to the caller, which lets EditLayoutName and InitDefaultLayout set
// the current name as well and then save both with a single call.
void RebindSaveLoad::StoreLayouts(engine::Engine& engine, bool flush) {
    engine.prefs().SetString(LayoutsKey, LayoutStore::Write(GlobalVariables::Layouts));
    if (flush) engine.prefs().Save();
}

void RebindSaveLoad::SaveMobileBindings(engine::Engine& engine,
                                        const std::map<std::string, MobileButtonData>& map) {
    engine::Log::Info("Saving mobile bindings to layout '" + GlobalVariables::currentLayoutName + "'");
    // The given map replaces the layout's button data as a whole: a button missing from it loses
    // its saved entry. The opacities beside it are not touched.
    GlobalVariables::currentLayout().mobileData.buttonData = map;
    StoreLayouts(engine, true);
    UpdateMobileControls();
}

void RebindSaveLoad::ResetMobileBindings(engine::Engine& engine) {
    engine::Log::Info("Resetting mobile bindings to default");
    // Drops the button entries only; the layout's key overrides and opacities stay. It acts on
    // whichever layout is current, so a caller that switches layouts must change the current name
    // first, as SaveNewLayout does.
    GlobalVariables::currentLayout().mobileData.buttonData.clear();
    StoreLayouts(engine, true);
    UpdateMobileControls();
}

void RebindSaveLoad::UpdateMobileControls() {
    if (GameManager* manager = GameManager::Instance()) manager->UpdateMobileControls();
}

// --- the layout manager ---

void RebindSaveLoad::Awake() {
    if (!actions) {
        engine::Log::Warning("RebindSaveLoad on '" + gameObject().name() +
                             "': reference 'actions' is not set; using " + ActionsPath);
        actions = engine().Module<engine::InputSystem>().LoadAsset(ActionsPath);
    }
    // The order matters. The map must be filled before a layout can be looked up in it, and the
    // drop-down needs the resulting current name to pick its entry. Handlers come last, so filling
    // the drop-down here cannot run OnDropdownSelectionChanged and save over a layout during
    // start-up.
    LoadLayouts();
    LoadCurrentLayout();
    RefreshDropdown();
    WireHandlers();
    awake_ = true;
}

void RebindSaveLoad::OnDisable() {
    // Until Awake has finished, the sliders and overrides may not yet hold the current layout's
    // values, so nothing is written back.
    if (!awake_) return;
    SaveCurrentBindings(GlobalVariables::currentLayoutName);
    StoreLayouts(engine(), false);
    engine::Log::Info("All layouts saved to the preference store");
}

void RebindSaveLoad::WireHandlers() {
    if (engine::Dropdown* dropdown = layoutDropdown.get())
        dropdown->onValueChanged.AddListener(life(), [this](int) { OnDropdownSelectionChanged(); });
    else
        engine::Log::Error("RebindSaveLoad on '" + gameObject().name() +
                           "': required reference 'layoutDropdown' is not set");
    if (engine::Button* b = createLayoutConfirmButton.get())
        b->onClick.AddListener(life(), [this] { SaveNewLayout(); });
    if (engine::Button* b = deleteLayoutButton.get())
        b->onClick.AddListener(life(), [this] { DeleteCurrentLayout(); });
    if (engine::Button* b = editLayoutConfirmButton.get())
        b->onClick.AddListener(life(), [this] { EditLayoutName(); });
    for (engine::InputField* input : {layoutNameInput.get(), editLayoutNameInput.get()}) {
        if (!input) continue;
        input->onValueChanged.AddListener(life(),
                                          [this, input](const std::string&) { ForceUppercase(*input); });
    }
    // The target is passed as a function and resolved at the click, not while wiring, so the input
    // field's handle is looked up afresh each time. A missing object or one without a Button is
    // skipped, which leaves the rest of the wiring intact.
    auto selectOnClick = [this](const engine::Handle<engine::GameObject>& from, auto target) {
        engine::GameObject* go = from.get();
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener(life(), [this, target] {
            if (auto* object = target(); object) Select(object->gameObject().handle());
        });
    };
    selectOnClick(createNewLayoutButton, [this] { return layoutNameInput.get(); });
    selectOnClick(editLayoutButton, [this] { return editLayoutNameInput.get(); });
    auto selectButton = [this](const engine::Handle<engine::GameObject>& from,
                               const engine::Handle<engine::GameObject>& target) {
        engine::GameObject* go = from.get();
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        // Captures a copy of the target handle, although the parameter is a reference, so the
        // listener does not depend on the caller's argument.
        if (button) button->onClick.AddListener(life(), [this, target] { Select(target); });
    };
    selectButton(cancelNewLayoutButton, createNewLayoutButton);
    selectButton(canceleditLayoutButton, editLayoutButton);
}

void RebindSaveLoad::LoadLayouts() {
    engine::Log::Info("Loading all layouts...");
    const std::string stored = engine().prefs().GetString(LayoutsKey, "");
    if (!stored.empty()) {
        // Success returns at once. Both other cases, nothing stored and unreadable text, fall
        // through to InitDefaultLayout, which writes LayoutsKey anew; this is why the backup has
        // to be written before it.
        if (std::optional<LayoutMap> layouts = LayoutStore::Read(stored)) {
            GlobalVariables::Layouts = std::move(*layouts);
            return;
        }
        engine::Log::Info("Unable to load layouts. Maybe it was saved in an older format previously.");
        // One bad field must not cost the player every layout: the text is kept aside.
        engine().prefs().SetString(BackupKey, stored);
        engine::Log::Warning("The unreadable layouts were kept under '" + std::string(BackupKey) + "'");
    }
    InitDefaultLayout();
}

void RebindSaveLoad::LoadCurrentLayout() {
    const std::string name = engine().prefs().GetString(CurrentLayoutKey, "");
    // A missing or unknown name loads nothing and leaves overrides, sliders and the global name as
    // they were. After InitDefaultLayout the stored name is DEFAULT, so that layout is loaded
    // here.
    if (!name.empty() && GlobalVariables::Layouts.contains(name)) LoadLayout(name);
}

std::vector<std::string> RebindSaveLoad::GetSavedLayouts() const {
    return GlobalVariables::Layouts.names();
}

void RebindSaveLoad::RefreshDropdown() {
    engine::Dropdown* dropdown = layoutDropdown.get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    const std::vector<std::string> names = GetSavedLayouts();
    if (names.empty())
        engine::Log::Warning("layoutNames is empty. LoadLayouts should've added at least one layout.");
    dropdown->AddOptions(names);
    const auto it = std::find(names.begin(), names.end(), GlobalVariables::currentLayoutName);
    // The index refers to the list just added, so it must come from the same names vector. With
    // names DEFAULT and PAD and PAD current, it is 1; a current name that is not in the list
    // selects entry 0.
    dropdown->SetValue(it == names.end() ? 0 : static_cast<int>(it - names.begin()));
    dropdown->RefreshShownValue();
}

// Makes a stored layout the live one: key overrides go to the action asset and opacities to the
// sliders, then the name is stored and made current. An unknown name changes nothing. It does not
// save the layout being left; callers that want to keep its edits must call SaveCurrentBindings
// first.
void RebindSaveLoad::LoadLayout(const std::string& name) {
    engine::Log::Info("Loading layout '" + name + "'");
    auto it = GlobalVariables::Layouts.find(name);
    if (it == GlobalVariables::Layouts.end()) {
        engine::Log::Error("Layout '" + name + "' not found.");
        return;
    }
    // Works on a copy of the record, so the steps below do not depend on the map entry staying
    // unchanged while sliders and overrides are being set.
    const RebindLayoutData record = it->second;
    if (actions) engine::BindingOverrides::Load(*actions, record.rebindJSON);
    SetSlider(buttonPressedOpacitySlider, record.mobileData.buttonPressedOpacity);
    SetSlider(buttonUnpressedOpacitySlider, record.mobileData.buttonUnpressedOpacity);
    engine().prefs().SetString(CurrentLayoutKey, name);
    engine().prefs().Save();
    // Changed only after overrides and sliders hold the new values, and before
    // UpdateMobileControls, so the refresh runs with the new layout as the current one.
    GlobalVariables::currentLayoutName = name;
    if (engine::InputField* input = editLayoutNameInput.get()) input->SetText(name);
    UpdateMobileControls();
}

std::string RebindSaveLoad::OverrideText() const {
    return actions ? engine::BindingOverrides::Save(*actions) : std::string();
}

void RebindSaveLoad::SaveCurrentBindings(const std::string& name) {
    engine::Log::Info("Saving current bindings to layout '" + name + "'");
    const std::string text = OverrideText();
    // An unknown name gets a new record here, which is how SaveNewLayout creates its layout. It
    // also means that calling this with the name of a deleted layout would bring that layout back.
    RebindLayoutData& record = GlobalVariables::Layouts[name];
    record.rebindJSON = text;
    // The record's own value is the fallback, so a menu without this slider keeps the stored
    // opacity instead of overwriting it. Button data is left alone; SaveMobileBindings handles
    // that.
    record.mobileData.buttonPressedOpacity =
        SliderValue(buttonPressedOpacitySlider, record.mobileData.buttonPressedOpacity);
    record.mobileData.buttonUnpressedOpacity =
        SliderValue(buttonUnpressedOpacitySlider, record.mobileData.buttonUnpressedOpacity);
    StoreLayouts(engine(), true);
    UpdateMobileControls();
}

void RebindSaveLoad::OnDropdownSelectionChanged() {
    // The global name still belongs to the layout being left, while the drop-down already shows
    // the new one. Saving after LoadLayout would lose the edits, because the overrides and sliders
    // would have been replaced by then.
    SaveCurrentBindings(GlobalVariables::currentLayoutName);
    if (engine::Dropdown* dropdown = layoutDropdown.get())
        LoadLayout(dropdown->OptionText(dropdown->value()));
}

void RebindSaveLoad::SaveNewLayout() {
    // Runs before the name checks, so the current layout's edits are stored even when the new name
    // is refused. It must also precede the removal of the overrides below, or the old layout would
    // be saved without its rebound keys.
    SaveCurrentBindings(GlobalVariables::currentLayoutName);
    const std::string name = Trimmed(layoutNameInput ? layoutNameInput->text() : std::string());
    if (name.empty()) return DisplayError("EmptyLayoutName");
    if (GlobalVariables::Layouts.contains(name)) return DisplayError("LayoutExists");
    if (actions) actions->RemoveAllBindingOverrides();
    // The new layout starts with no key overrides but takes its opacities from the sliders, which
    // are not reset here. With a pressed slider at 0.8, the new record gets 0.8 too.
    SaveCurrentBindings(name);
    // Must come before ResetMobileBindings, which clears the button data of the current layout;
    // otherwise the old layout would lose its buttons.
    GlobalVariables::currentLayoutName = name;
    ResetMobileBindings(engine());
    RefreshDropdown();
    if (engine::Dropdown* dropdown = layoutDropdown.get()) {
        const std::vector<std::string> names = GetSavedLayouts();
        const auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) dropdown->SetValue(static_cast<int>(it - names.begin()));
    }
    Select(createNewLayoutButton);
    SetShown(createLayout, false);
    HideError();
    if (engine::InputField* input = layoutNameInput.get()) input->SetText("");
    onSaveNewLayoutCompleted.Invoke();
}

void RebindSaveLoad::EditLayoutName() {
    const std::string name = Trimmed(editLayoutNameInput ? editLayoutNameInput->text() : std::string());
    // A copy, because the global name is overwritten below while the old one is still needed for
    // the log line.
    const std::string old = GlobalVariables::currentLayoutName;
    if (name.empty()) return DisplayError("EmptyLayoutName");
    // Confirming an unchanged name counts as a completed edit. Without this case the check below
    // would find the layout itself and report LayoutExists.
    if (name == old) {
        SetShown(editLayout, false);
        HideError();
        onEditLayoutCompleted.Invoke();
        Select(editLayoutButton);
        return;
    }
    if (GlobalVariables::Layouts.contains(name)) return DisplayError("LayoutExists");
    if (!GlobalVariables::Layouts.contains(old)) return DisplayError("LayoutNotExist");
    // The record is copied out before the erase, since the entry it comes from is gone afterwards.
    // Bindings, opacities and button data all move to the new name unchanged.
    RebindLayoutData record = GlobalVariables::Layouts.find(old)->second;
    GlobalVariables::Layouts.erase(old);
    GlobalVariables::Layouts.insert(name, std::move(record));
    GlobalVariables::currentLayoutName = name;
    // Not flushed yet: the current name is set next and one Save covers both, so the saved name
    // and the renamed layout go together.
    StoreLayouts(engine(), false);
    engine().prefs().SetString(CurrentLayoutKey, name);
    engine().prefs().Save();
    RefreshDropdown();
    if (engine::Dropdown* dropdown = layoutDropdown.get()) {
        const std::vector<std::string> names = GetSavedLayouts();
        const auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) dropdown->SetValue(static_cast<int>(it - names.begin()));
    }
    onEditLayoutCompleted.Invoke();
    HideError();
    Select(editLayoutButton);
    SetShown(editLayout, false);
    engine::Log::Info("Renamed layout '" + old + "' to '" + name + "'");
}

void RebindSaveLoad::DeleteCurrentLayout() {
    if (GlobalVariables::currentLayoutName.empty()) return;
    // The current bindings are not saved first, since the layout is being dropped. The global name
    // refers to a layout no longer in the map until LoadLayout or InitDefaultLayout below sets
    // another; deleting the last one therefore ends with a new DEFAULT.
    GlobalVariables::Layouts.erase(GlobalVariables::currentLayoutName);
    if (!GlobalVariables::Layouts.empty()) {
        LoadLayout(GlobalVariables::Layouts.begin()->first);
        // Stored together with the new current name, so a quit now cannot bring the layout back.
        StoreLayouts(engine(), true);
    } else {
        InitDefaultLayout();
    }
    RefreshDropdown();
}

void RebindSaveLoad::InitDefaultLayout() {
    // The reset must come first, because OverrideText then reads the action asset without
    // overrides. Called later, it would let the player's present keys end up in the default
    // record.
    ResetBindings();
    RebindLayoutData record;
    record.rebindJSON = OverrideText();
    // Removes an existing DEFAULT first, so the fresh record takes its place rather than meeting
    // an entry of the same name.
    GlobalVariables::Layouts.erase(DefaultLayoutName);
    GlobalVariables::Layouts.insert(DefaultLayoutName, std::move(record));
    GlobalVariables::currentLayoutName = DefaultLayoutName;
    StoreLayouts(engine(), false);
    engine().prefs().SetString(CurrentLayoutKey, DefaultLayoutName);
    engine().prefs().Save();
}

void RebindSaveLoad::ResetBindings() {
    // Changes only the live overrides and sliders. The stored layout takes over these values at
    // the next SaveCurrentBindings, for instance when the menu is disabled.
    if (actions) actions->RemoveAllBindingOverrides();
    SetSlider(buttonPressedOpacitySlider, MobileRebindingData::DefaultPressedOpacity);
    SetSlider(buttonUnpressedOpacitySlider, MobileRebindingData::DefaultUnpressedOpacity);
    UpdateMobileControls();
}

void RebindSaveLoad::ForceUppercase(engine::InputField& input) {
    // Invariant ASCII mapping: the same names on every machine, whatever its language rules.
    std::string text = input.text();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    // Writes only on a real change. This runs from the field's own onValueChanged, so if SetText
    // raises that event again, the second pass finds the text already in upper case and stops.
    if (text != input.text()) input.SetText(text);
}

void RebindSaveLoad::DisplayError(const std::string& key) {
    engine::Text* label = errorText.get();
    if (!label) return;
    // The key is the suffix of the localization entry: EmptyLayoutName looks up
    // RebindError_EmptyLayoutName.
    label->text = engine().localization().Get("RebindError_" + key);
    label->gameObject().SetActive(true);
}

void RebindSaveLoad::HideError() {
    if (engine::Text* label = errorText.get()) label->gameObject().SetActive(false);
}

std::string RebindSaveLoad::Trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The reverse search ends at the last non-space character, and base() gives the position just
    // after it. For " A " first is 1 and last is 2, which yields "A". In a text of spaces only,
    // first is the end and last the beginning, so the test below returns an empty string.
    auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

void RebindSaveLoad::Select(const engine::Handle<engine::GameObject>& object) {
    if (engine::EventSystem* events = engine::EventSystem::current(engine()))
        events->SetSelectedGameObject(object.get());
}

void RebindSaveLoad::SetSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
}

float RebindSaveLoad::SliderValue(const engine::Handle<engine::Slider>& slider, float fallback) const {
    const engine::Slider* s = slider.get();
    return s ? s->value() : fallback;
}

void RebindSaveLoad::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace game
