/*
 * Fills a type registry with the UI components, pairing a class with the text name it is
 * registered under. Where a second template argument is given, it names a parent type that an
 * earlier line has registered: Graphic precedes Image, Selectable precedes Button, LayoutGroup
 * precedes its two directions. The function creates no component itself; it makes one fixed run of
 * calls on the registry the caller passes in.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LocalizedText.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiInputSource.hpp"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Graphic>("Graphic");
    // Keep a parent's line above those of its children when adding a type, as the pairs below do.
    registry.Register<Image, Graphic>("Image");
    registry.Register<RawImage, Graphic>("RawImage");
    registry.Register<Text, Graphic>("Text");
    registry.Register<Selectable>("Selectable");
    registry.Register<Button, Selectable>("Button");
    registry.Register<Toggle, Selectable>("Toggle");
    registry.Register<Slider, Selectable>("Slider");
    registry.Register<Scrollbar, Selectable>("Scrollbar");
    registry.Register<Dropdown, Selectable>("Dropdown");
    // Graphic, Selectable and DropdownItem have no include of their own above; they arrive through
    // the headers of the other widgets.
    registry.Register<DropdownItem, Selectable>("DropdownItem");
    registry.Register<InputField, Selectable>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<UiInputSource>("UiInputSource");
    registry.Register<LayoutGroup>("LayoutGroup");
    registry.Register<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
    registry.Register<LocalizedText>("LocalizedText");
}

}  // namespace engine
