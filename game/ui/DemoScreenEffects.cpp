/*
 * Turns values set in the scene into calls on ScreenEffects, with one private wrapper per effect.
 * The button operations call a wrapper with the flags held in the fields, while Showcase calls the
 * same wrappers and replaces some of those flags. How an effect is called is therefore decided in
 * one place for both paths. The space key starts Showcase as a coroutine, which spaces the effects
 * with fixed waits. The fields are only read here, so a showcase leaves the settings as they were.
 */
#include "game/ui/DemoScreenEffects.hpp"

#include <SDL_scancode.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace game {

// The strings are the registered names and follow the members letter for letter, including the
// capital in demoKey_Col. Renaming one here cuts it off from scene data that uses the old name.
void DemoScreenEffects::Reflect(engine::TypeBuilder<DemoScreenEffects>& t) {
    using D = DemoScreenEffects;
    t.Field("demoStandard_col", &D::demoStandard_col);
    t.Field("demoStandard_iNumRows", &D::demoStandard_iNumRows);
    t.Field("demoStandard_bFillColumnsFirst", &D::demoStandard_bFillColumnsFirst);
    t.Field("demoStandard_fDelay", &D::demoStandard_fDelay);
    t.Field("demoStandard_bIsLeft", &D::demoStandard_bIsLeft);
    t.Field("demoStandard_bIsBottom", &D::demoStandard_bIsBottom);
    t.Field("demoDiag_col", &D::demoDiag_col);
    t.Field("demoDiag_iNumRows", &D::demoDiag_iNumRows);
    t.Field("demoDiag_fDelay", &D::demoDiag_fDelay);
    t.Field("demoDiag_bIsLeft", &D::demoDiag_bIsLeft);
    t.Field("demoDiag_bIsBottom", &D::demoDiag_bIsBottom);
    t.Field("demoHorBan_col", &D::demoHorBan_col);
    t.Field("demoHorBan_animCurve", &D::demoHorBan_animCurve);
    t.Field("demoHorBan_iNumBan", &D::demoHorBan_iNumBan);
    t.Field("demoHorBan_fDelay", &D::demoHorBan_fDelay);
    t.Field("demoHorBan_fAcrossTime", &D::demoHorBan_fAcrossTime);
    t.Field("demoHorBan_bIsLeft", &D::demoHorBan_bIsLeft);
    t.Field("demoHorBan_bIsEntering", &D::demoHorBan_bIsEntering);
    t.Field("demoHorBan_bIsTop", &D::demoHorBan_bIsTop);
    t.Field("demoVerBan_col", &D::demoVerBan_col);
    t.Field("demoVerBan_animCurve", &D::demoVerBan_animCurve);
    t.Field("demoVerBan_iNumBan", &D::demoVerBan_iNumBan);
    t.Field("demoVerBan_fDelay", &D::demoVerBan_fDelay);
    t.Field("demoVerBan_fAcrossTime", &D::demoVerBan_fAcrossTime);
    t.Field("demoVerBan_bIsLeft", &D::demoVerBan_bIsLeft);
    t.Field("demoVerBan_bIsEntering", &D::demoVerBan_bIsEntering);
    t.Field("demoVerBan_bIsTop", &D::demoVerBan_bIsTop);
    t.Field("demoBar_col", &D::demoBar_col);
    t.Field("demoBar_animCurve", &D::demoBar_animCurve);
    t.Field("demoBar_fTime", &D::demoBar_fTime);
    t.Field("demoBar_fProportion", &D::demoBar_fProportion);
    t.Field("demoBar_bIsHorizontal", &D::demoBar_bIsHorizontal);
    t.Field("demoBar_bIsEntering", &D::demoBar_bIsEntering);
    t.Field("demoKey_keyhole", &D::demoKey_keyhole);
    t.Field("demoKey_Col", &D::demoKey_Col);
    t.Field("demoKey_anim", &D::demoKey_anim);
    t.Field("demoKey_fTime", &D::demoKey_fTime);
    t.Field("demoKey_target", &D::demoKey_target);
    t.Field("demoKey_bIsEntering", &D::demoKey_bIsEntering);
    t.Method("DemoTileScreen", &D::DemoTileScreen);
    t.Method("DemoTileScreenDiagonally", &D::DemoTileScreenDiagonally);
    t.Method("DemoHorizontalBanners", &D::DemoHorizontalBanners);
    t.Method("DemoVerticalBanners", &D::DemoVerticalBanners);
    t.Method("DemoBars", &D::DemoBars);
    t.Method("DemoKeyhole", &D::DemoKeyhole);
}

void DemoScreenEffects::Start() {
    // The keyhole demo needs both from the scene; the others run without them.
    if (!demoKey_keyhole)
        engine::Log::Error(ToString() + ": field 'demoKey_keyhole' is not set; the keyhole demo is skipped");
    // Checked apart from the keyhole, so a scene that lacks both gets two messages.
    if (!demoKey_target)
        engine::Log::Error(ToString() + ": field 'demoKey_target' is not set; the keyhole demo is skipped");
}

void DemoScreenEffects::Update() {
    // The sequence lasts many frames, so it runs as a coroutine and Update returns without waiting
    // for it.
    if (engine().Module<engine::InputSystem>().GetKeyDown(SDL_SCANCODE_SPACE)) StartCoroutine(Showcase());
}

void DemoScreenEffects::DemoTileScreen() {
    Axial();
}

void DemoScreenEffects::DemoTileScreenDiagonally() {
    Diagonal(demoDiag_bIsLeft, demoDiag_bIsBottom);
}

void DemoScreenEffects::DemoHorizontalBanners() {
    // Only the side and the entering flag are arguments; Horizontal reads the top flag from its
    // field, so that one is the same for buttons and showcase.
    Horizontal(demoHorBan_bIsLeft, demoHorBan_bIsEntering);
}

void DemoScreenEffects::DemoVerticalBanners() {
    Vertical(demoVerBan_bIsEntering, demoVerBan_bIsTop);
}

void DemoScreenEffects::DemoBars() {
    BarsAs(demoBar_bIsEntering);
}

void DemoScreenEffects::DemoKeyhole() {
    KeyholeAs(demoKey_bIsEntering);
}

void DemoScreenEffects::Axial() {
    ScreenEffects::AxialTiling(demoStandard_col, demoStandard_iNumRows, demoStandard_fDelay, this,
                               demoStandard_bFillColumnsFirst, demoStandard_bIsLeft, demoStandard_bIsBottom);
}

void DemoScreenEffects::Diagonal(bool startLeft, bool startBottom) {
    ScreenEffects::DiagonalTiling(demoDiag_col, demoDiag_iNumRows, demoDiag_fDelay, this, startLeft,
                                  startBottom);
}

void DemoScreenEffects::Horizontal(bool startLeft, bool entering) {
    ScreenEffects::HorizontalBanners(demoHorBan_col, demoHorBan_iNumBan, demoHorBan_fDelay,
                                     demoHorBan_fAcrossTime, this, startLeft, entering, demoHorBan_bIsTop,
                                     nullptr, &demoHorBan_animCurve);
}

void DemoScreenEffects::Vertical(bool entering, bool startTop) {
    // startTop goes before entering here, the reverse of this wrapper's own parameters. The left
    // flag from the field takes the place that the top flag has in the horizontal call.
    ScreenEffects::VerticalBanners(demoVerBan_col, demoVerBan_iNumBan, demoVerBan_fDelay,
                                   demoVerBan_fAcrossTime, this, startTop, entering, demoVerBan_bIsLeft,
                                   nullptr, &demoVerBan_animCurve);
}

void DemoScreenEffects::BarsAs(bool entering) {
    ScreenEffects::Bars(demoBar_col, demoBar_fTime, demoBar_fProportion, this, demoBar_bIsHorizontal,
                        entering, nullptr, &demoBar_animCurve);
}

void DemoScreenEffects::KeyholeAs(bool entering) {
    // The handles are resolved at the moment of the call, so what is passed are plain pointers to
    // the objects as they are now.
    ScreenEffects::Keyhole(demoKey_keyhole.get(), demoKey_target.get(), demoKey_Col, demoKey_fTime,
                           &demoKey_anim, this, entering);
}

// The waits are fixed and do not follow the configured delays and times: an effect set to last
// longer than its wait is still running when the next begins. The starts fall at 0, 2.0, 3.7, 5.9,
// 7.9, 9.9, 11.9, 13.9, 15.9, 16.9 and 17.9 seconds, and the routine ends right after starting the
// last one.
engine::Routine DemoScreenEffects::Showcase() {
    Axial();
    co_await engine::Wait::Seconds(2.0f);
    // The keyhole is played as leaving here and as entering at the end, whatever its own flag
    // says.
    KeyholeAs(false);
    co_await engine::Wait::Seconds(1.7f);
    Diagonal(true, false);
    co_await engine::Wait::Seconds(2.2f);
    // Keeps the side from the scene but forces leaving; the later call fixes both, coming from the
    // right and entering.
    Horizontal(demoHorBan_bIsLeft, false);
    co_await engine::Wait::Seconds(2.0f);
    Axial();
    co_await engine::Wait::Seconds(2.0f);
    Vertical(false, demoVerBan_bIsTop);
    co_await engine::Wait::Seconds(2.0f);
    Horizontal(false, true);
    co_await engine::Wait::Seconds(2.0f);
    Vertical(false, false);
    co_await engine::Wait::Seconds(2.0f);
    // Uses the scene's flag first and then forces leaving, so with the flag set the bars come in
    // and go out again.
    BarsAs(demoBar_bIsEntering);
    co_await engine::Wait::Seconds(1.0f);
    BarsAs(false);
    co_await engine::Wait::Seconds(1.0f);
    KeyholeAs(true);
}

}  // namespace game
