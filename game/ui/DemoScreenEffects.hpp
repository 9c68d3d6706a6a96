/*
 * Holds one group of values per screen effect, each group sharing a name prefix, and the
 * operations that use them. The public operations take no arguments, so a button can call them
 * directly. The private ones take direction flags as parameters, which lets the showcase vary a
 * direction without writing to the fields.
 */
#pragma once

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class Keyhole;

// Plays every screen transition: one operation per effect for the buttons, and the whole sequence on
// the space key. Every effect runs on this component.
class DemoScreenEffects : public engine::Component {
  public:
    // Numbers start at zero and flags at false until the scene supplies values under the names
    // registered in Reflect.
    engine::Color demoStandard_col;
    int demoStandard_iNumRows = 0;
    bool demoStandard_bFillColumnsFirst = false;
    float demoStandard_fDelay = 0.0f;
    bool demoStandard_bIsLeft = false;
    bool demoStandard_bIsBottom = false;

    engine::Color demoDiag_col;
    int demoDiag_iNumRows = 0;
    float demoDiag_fDelay = 0.0f;
    bool demoDiag_bIsLeft = false;
    bool demoDiag_bIsBottom = false;

    engine::Color demoHorBan_col;
    engine::AnimationCurve demoHorBan_animCurve;
    int demoHorBan_iNumBan = 0;
    float demoHorBan_fDelay = 0.0f;
    float demoHorBan_fAcrossTime = 0.0f;
    bool demoHorBan_bIsLeft = false;
    bool demoHorBan_bIsEntering = false;
    bool demoHorBan_bIsTop = false;

    engine::Color demoVerBan_col;
    engine::AnimationCurve demoVerBan_animCurve;
    int demoVerBan_iNumBan = 0;
    float demoVerBan_fDelay = 0.0f;
    float demoVerBan_fAcrossTime = 0.0f;
    bool demoVerBan_bIsLeft = false;
    bool demoVerBan_bIsEntering = false;
    bool demoVerBan_bIsTop = false;

    engine::Color demoBar_col;
    engine::AnimationCurve demoBar_animCurve;
    float demoBar_fTime = 0.0f;
    float demoBar_fProportion = 0.0f;
    bool demoBar_bIsHorizontal = false;
    bool demoBar_bIsEntering = false;

    // This handle and demoKey_target are the two references that Start checks, logging an error
    // for each one that is unset.
    engine::Handle<Keyhole> demoKey_keyhole;
    engine::Color demoKey_Col;
    engine::AnimationCurve demoKey_anim;
    float demoKey_fTime = 0.0f;
    engine::Handle<engine::GameObject> demoKey_target;
    bool demoKey_bIsEntering = false;

    static void Reflect(engine::TypeBuilder<DemoScreenEffects>& t);
    void Start() override;
    void Update() override;

    void DemoTileScreen();
    void DemoTileScreenDiagonally();
    void DemoHorizontalBanners();
    void DemoVerticalBanners();
    void DemoBars();
    void DemoKeyhole();
    // Suspends between effects, so it is started through StartCoroutine and not called like the
    // operations above.
    engine::Routine Showcase();

  private:
    void Axial();
    void Diagonal(bool startLeft, bool startBottom);
    void Horizontal(bool startLeft, bool entering);
    // The flags come in a different order from Horizontal. Both are bool, so the compiler accepts
    // swapped arguments without complaint.
    void Vertical(bool entering, bool startTop);
    void BarsAs(bool entering);
    void KeyholeAs(bool entering);
};

}  // namespace game
