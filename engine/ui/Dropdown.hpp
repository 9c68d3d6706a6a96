#pragma once

#include <string>
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Text;

// A choice among text options. It reports a change (onValueChanged with the index) whenever its selection
// is set to an index other than the one it holds; clearing the options resets the selection to the first
// entry without a report. A click or Submit opens a list of the options below it; picking an entry by
// pointer or navigation sets the value, Cancel or a click outside closes the list.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
  public:
    struct OptionData {
        std::string text;
        static void Reflect(FieldSet<OptionData>& f) { f.Field("text", &OptionData::text); }
    };

    Handle<Text> captionText;
    float itemHeight = 30.0f;
    int fontSize = 14;
    EventList<int> onValueChanged;

    static void Reflect(TypeBuilder<Dropdown>& t);
    void Awake() override;
    void OnDisable() override;

    const std::vector<OptionData>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOption(const std::string& text);
    // The option's text; "" outside the list.
    std::string OptionText(int index) const;

    int value() const { return value_; }
    // Clamped to the options; reports only a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows the selected option's text in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    GameObject* listObject() const { return list_.get(); }
    // Picks an entry of the open list.
    void ChooseItem(int index);

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;

  private:
    void Set(int index, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

// One entry of an open drop-down list.
class DropdownItem : public Selectable,
                     public PointerClickHandler,
                     public SubmitHandler,
                     public CancelHandler {
  public:
    Handle<Dropdown> owner;
    int index = 0;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;
};

}  // namespace engine
