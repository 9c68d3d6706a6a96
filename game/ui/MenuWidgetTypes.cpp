/*
 * Enters the menu widget types and one tool type in the type registry, each under a string equal
 * to its class name. The calls share nothing but the registry passed in. The names are typed out
 * by hand, so the compiler cannot notice a string that differs from its class.
 */
#include "game/ui/MenuWidgetTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/tools/TilemapToPng.hpp"
#include "game/ui/BopAnimation.hpp"
#include "game/ui/ButtonAnimation.hpp"
#include "game/ui/ButtonDoubleClickListener.hpp"
#include "game/ui/ButtonLongPressListener.hpp"
#include "game/ui/ButtonRotation.hpp"
#include "game/ui/ButtonSelector.hpp"
#include "game/ui/CreditsScroller.hpp"
#include "game/ui/HighlightFix.hpp"
#include "game/ui/HoverEffect.hpp"
#include "game/ui/KeyPressButtonActivator.hpp"
#include "game/ui/MenuSelection.hpp"
#include "game/ui/ObjectIndicator.hpp"
#include "game/ui/RandomImage.hpp"
#include "game/ui/RawImageChange.hpp"
#include "game/ui/Scroller.hpp"
#include "game/ui/Swipe_menu.hpp"
#include "game/ui/TitleVersionNumber.hpp"
#include "game/ui/Typewriter.hpp"
#include "game/ui/UIDropdownScroller.hpp"
#include "game/ui/UIScrollingObject.hpp"
#include "game/ui/UITweenModifiers.hpp"

namespace game {

// Separate from RegisterMenuTypes, and neither function calls the other, so a program that needs
// both sets of types has to call both.
void RegisterMenuWidgetTypes(engine::TypeRegistry& registry) {
    registry.Register<ButtonSelector>("ButtonSelector");
    registry.Register<MenuSelection>("MenuSelection");
    registry.Register<ObjectIndicator>("ObjectIndicator");
    registry.Register<HoverEffect>("HoverEffect");
    registry.Register<HighlightFix>("HighlightFix");
    registry.Register<KeyPressButtonActivator>("KeyPressButtonActivator");
    registry.Register<UIDropdownScroller>("UIDropdownScroller");
    // The string repeats the class name to the letter, underscore included; a tidier spelling here
    // would register the type under another name.
    registry.Register<Swipe_menu>("Swipe_menu");
    registry.Register<ButtonDoubleClickListener>("ButtonDoubleClickListener");
    registry.Register<ButtonLongPressListener>("ButtonLongPressListener");
    registry.Register<TitleVersionNumber>("TitleVersionNumber");
    registry.Register<BopAnimation>("BopAnimation");
    registry.Register<ButtonAnimation>("ButtonAnimation");
    registry.Register<ButtonRotation>("ButtonRotation");
    registry.Register<RandomImage>("RandomImage");
    registry.Register<RawImageChange>("RawImageChange");
    registry.Register<UIScrollingObject>("UIScrollingObject");
    registry.Register<UITweenModifiers>("UITweenModifiers");
    registry.Register<CreditsScroller>("CreditsScroller");
    registry.Register<Typewriter>("Typewriter");
    registry.Register<Scroller>("Scroller");
    // This type comes from game/tools, not game/ui, so this registration makes the menu code
    // depend on that directory.
    registry.Register<TilemapToPng>("TilemapToPng");
}

}  // namespace game
