/*
 * Feeds letters through the input system frame by frame and checks which secret words
 * SecretCommandToggle finds in its rolling buffer. Type drives the input, the component gathers
 * the text, and a match shows up as a flag in GlobalVariables, a playing AudioSource on the same
 * object and an emptied buffer. Each test runs one frame after adding the component, before it
 * types.
 */
#include "CoreTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/ui/SecretCommandToggle.hpp"

using namespace game;
using coretest::Rig;

namespace {

// Types one piece of text in a frame, with a key going down in that frame or not.
void Type(Rig& rig, const std::string& text, bool keyDown = true) {
    engine::InputSystem& input = rig.engine().Module<engine::InputSystem>();
    if (keyDown) input.Press("<Keyboard>/a");
    input.TypeText(text);
    rig.Frames(1);
    // The release gets a frame of its own so that the next Press is a fresh key-down.
    if (keyDown) input.Release("<Keyboard>/a");
    rig.Frames(1);
}

}  // namespace

TEST(SecretCodesTest, CodesTypedAcrossFramesWithOtherLettersBetweenSwitchOnTheirModes) {
    struct Case {
        std::vector<std::string> typed;
        bool plushies;
        bool beta;
    };
    // The fifth case types 8 + 12 letters, trimmed to "fghquietlantern"; "fox" then pushes out
    // "fgh", and the 15 letters left are exactly "quietlanternfox".
    const Case cases[] = {
        {{"z", "i", "l", "k"}, true, false},
        {{"xx", "zi", "lk"}, true, false},
        {{"zi", "q", "lk"}, false, false},                   // a wrong letter inside the word breaks it
        {{"Z", "I", "L", "K"}, false, false},                // case matters
        {{"abcdefgh", "quietlantern", "fox"}, false, true},  // the buffer keeps the last 15 letters
        {{"quietlanternfo", "x"}, false, true},
    };
    for (const Case& c : cases) {
        // Cases that expect false follow ones that switched the same flag on, so the test relies
        // on the flags being cleared between cases.
        Rig rig;
        auto* codes = rig.engine().CreateGameObject("Codes").AddComponent<SecretCommandToggle>();
        rig.Frames(1);
        for (const std::string& piece : c.typed) Type(rig, piece);
        EXPECT_EQ(GlobalVariables::enablePlushies, c.plushies) << c.typed.front();
        EXPECT_EQ(GlobalVariables::enableBetaMode, c.beta) << c.typed.front();
        EXPECT_LE(codes->inputBuffer.size(), SecretCommandToggle::MaxBuffer);
    }
}

TEST(SecretCodesTest, TextArrivingWithoutAKeyGoingDownIsNotKept) {
    Rig rig;
    auto* codes = rig.engine().CreateGameObject("Codes").AddComponent<SecretCommandToggle>();
    rig.Frames(1);
    Type(rig, "zi");
    Type(rig, "l", false);
    Type(rig, "k");
    EXPECT_FALSE(GlobalVariables::enablePlushies);
    // The "l" was dropped, not held back until the next key: "zi" + "k".
    EXPECT_EQ(codes->inputBuffer, "zik");
}

TEST(SecretCodesTest, AMatchPlaysTheSoundAndEmptiesTheBufferEveryTime) {
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Codes");
    auto* source = go.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // One second of silence, long enough to be still playing when isPlaying is checked.
    source->clip = std::make_shared<engine::AudioClip>("blip", 48000, 1, std::vector<float>(48000, 0.0f));
    auto* codes = go.AddComponent<SecretCommandToggle>();
    rig.Frames(1);
    Type(rig, "zilk");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(codes->inputBuffer.empty());
    source->Stop();
    EXPECT_TRUE(codes->TakeTyped("zilk")) << "typed again: the sound again, the mode stays on";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(GlobalVariables::enablePlushies);
}
