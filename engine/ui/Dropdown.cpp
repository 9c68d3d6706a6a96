/*
 * Keeps a selected index into a list of texts and builds the pop-up list from ordinary UI objects
 * whenever it is opened. Show creates a full-canvas blocker and a list of DropdownItem rows under
 * the root canvas and remembers both by handle; the list handle is what makes the drop-down count
 * as expanded. A picked row calls back through ChooseItem, which sets the value and then closes
 * the list. Hide tears both objects down and is shared by picking, cancelling, clicking outside
 * and being disabled.
 */
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Field("captionText", &Dropdown::captionText);
    t.Field("options", &Dropdown::options_);
    t.Field("value", &Dropdown::value_);
    t.Field("itemHeight", &Dropdown::itemHeight);
    t.Field("fontSize", &Dropdown::fontSize);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Method("SetValue", &Dropdown::SetValue);
    t.Method("Show", &Dropdown::Show);
    t.Method("Hide", &Dropdown::Hide);
    t.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // The stored value may not fit the stored options. The empty case is skipped because the upper
    // bound would be -1, and std::clamp needs a low bound that is not above the high one.
    if (!options_.empty()) value_ = std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t});
    RefreshShownValue();
}

void Dropdown::AddOption(const std::string& text) {
    AddOptions({text});
}

std::string Dropdown::OptionText(int index) const {
    if (index < 0 || index >= static_cast<int>(options_.size())) return "";
    return options_[static_cast<size_t>(index)].text;
}

void Dropdown::Set(int index, bool notify) {
    if (options_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    // Compared after clamping: with three options and value 2, a request for 9 becomes 2 and ends
    // here without an event.
    if (index == value_) return;
    value_ = index;
    // The value and caption are updated before the event, so listeners see the new state.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = OptionText(value_);
}

void Dropdown::Show() {
    if (IsExpanded() || !IsEligible() || options_.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas& root = canvas->rootCanvas();
    Engine& e = engine();

    // A see-through cover over the whole canvas closes the list when clicked outside it.
    GameObject& blocker = e.CreateGameObject("Blocker", &root.transform());
    // The blocker is created before the list because later siblings draw on top; the rows must end
    // up above it to be clicked.
    RectTransform& brt = RectTransform::Ensure(blocker);
    brt.SetAnchorMin({0.0f, 0.0f});
    brt.SetAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners the size is relative to the parent, so zero means
    // exactly as large as the canvas.
    brt.SetSizeDelta({0.0f, 0.0f});
    brt.SetAnchoredPosition({0.0f, 0.0f});
    blocker.AddComponent<Image>()->color = Color::clear();
    blocker.AddComponent<Button>()->onClick.AddListener(life(), [this] { Hide(); });
    blocker_ = HandleOf(&blocker);

    // The list hangs below the drop-down, as wide as it, one row per option.
    GameObject& list = e.CreateGameObject("Dropdown List", &root.transform());
    RectTransform& lrt = RectTransform::Ensure(list);
    const Rect own = rectTransform().WorldBounds();
    const float scale = root.scaleFactor();
    const float height = itemHeight * static_cast<float>(options_.size());
    // The pivot is the top left corner, so placing it at the drop-down's lower left corner makes
    // the list hang downwards.
    lrt.SetPivot({0.0f, 1.0f});
    // World bounds are in screen pixels but sizes are in canvas units: 320 pixels at scale 2 give
    // a width of 160.
    lrt.SetSizeDelta({own.width / scale, height});
    list.transform().SetPosition({own.xMin(), own.yMin(), 0.0f});
    list.AddComponent<Image>()->color = Color(0.15f, 0.15f, 0.15f, 0.95f);
    list_ = HandleOf(&list);

    std::vector<DropdownItem*> items;
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item =
            e.CreateGameObject("Item " + std::to_string(i) + ": " + options_[i].text, &list.transform());
        RectTransform& irt = RectTransform::Ensure(item);
        irt.SetAnchorMin({0.0f, 1.0f});
        irt.SetAnchorMax({1.0f, 1.0f});
        irt.SetPivot({0.5f, 1.0f});
        irt.SetSizeDelta({0.0f, itemHeight});
        // Rows are stacked downwards from the top edge, and y points up, hence the minus: at
        // height 30, row 2 sits at -60.
        irt.SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
        item.AddComponent<Image>();
        auto* di = item.AddComponent<DropdownItem>();
        di->colors.normalColor = Color(0.25f, 0.25f, 0.25f, 1.0f);
        di->colors.highlightedColor = Color(0.35f, 0.35f, 0.4f, 1.0f);
        di->colors.selectedColor = Color(0.35f, 0.42f, 0.75f, 1.0f);
        di->colors.pressedColor = Color(0.2f, 0.25f, 0.5f, 1.0f);
        di->owner = HandleOf(this);
        di->index = static_cast<int>(i);
        // Explicit links keep up and down moves inside the list; the first row gets no upward link
        // and the last no downward one.
        di->navigation.mode = Navigation::Mode::Explicit;
        items.push_back(di);

        GameObject& label = e.CreateGameObject("Item Label", &item.transform());
        RectTransform& trt = RectTransform::Ensure(label);
        trt.SetAnchorMin({0.0f, 0.0f});
        trt.SetAnchorMax({1.0f, 1.0f});
        trt.SetSizeDelta({-10.0f, 0.0f});
        trt.SetAnchoredPosition({0.0f, 0.0f});
        auto* text = label.AddComponent<Text>();
        text->text = options_[i].text;
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleLeft;
        // Leaves pointer hits to the row's image instead of the label on top of it.
        text->raycastTarget = false;
    }
    // Linking needs a second pass, since a row's lower neighbour does not exist yet while the row
    // is being built.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) items[i]->navigation.selectOnUp = HandleOf(items[i - 1]);
        if (i + 1 < items.size()) items[i]->navigation.selectOnDown = HandleOf(items[i + 1]);
    }
    // Selecting the current entry makes navigation start from it.
    if (EventSystem* es = eventSystem())
        es->SetSelectedGameObject(&items[static_cast<size_t>(value_)]->gameObject());
}

void Dropdown::Hide() {
    // Read before the handles are reset, as IsExpanded depends on list_. Hide also runs when
    // nothing is open, and then it must not grab the selection.
    const bool wasOpen = IsExpanded();
    if (GameObject* list = list_.get()) {
        // Switched off first, so the list stops taking part in the UI regardless of when Destroy
        // takes effect.
        list->SetActive(false);
        engine().Destroy(*list);
    }
    if (GameObject* blocker = blocker_.get()) {
        blocker->SetActive(false);
        engine().Destroy(*blocker);
    }
    list_.reset();
    blocker_.reset();
    if (wasOpen && isActiveAndEnabled()) Select();
}

// The value is set while the list is still open, so onValueChanged listeners run before it closes.
// Picking the entry already selected just closes the list.
void Dropdown::ChooseItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) Show();
}

void Dropdown::OnSubmit() {
    Show();
}

void Dropdown::OnCancel() {
    Hide();
}

void DropdownItem::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) OnSubmit();
}

void DropdownItem::OnSubmit() {
    // ChooseItem ends by destroying the list that holds this row, so nothing here may use the row
    // after the call.
    if (Dropdown* d = owner.get()) d->ChooseItem(index);
}

void DropdownItem::OnCancel() {
    if (Dropdown* d = owner.get()) d->Hide();
}

}  // namespace engine
