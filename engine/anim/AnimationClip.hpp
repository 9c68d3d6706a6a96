#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Arg.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class AssetCache;
class GameObject;

// Keyed changes over time, applied to an object and its children (by path, "Body/Arm"):
// sprite frames (a sprite, or a category and label looked up in the object's sprite library), named
// float fields of components (written through the type registry; "animationScale.x" writes one part of a
// vector field, whose other parts the clip animates alongside), switches of components or objects, local
// positions, and events that call an operation by name. Content:
//   {"length": 0.5, "loop": true, "frameRate": 8, "sheet": "sprites/hero.json", "frames": ["walk_0",
//   "walk_1"],
//    "sprites": [{"time": 0, "sprite": "sprites/hero.json#walk_0"}, {"time": 0.1, "category": "walk",
//    "label": "1"}], "floats": [{"path": "", "type": "PimboMovement", "field": "animationRotation", "curve":
//    [[0, 0], [0.5, 90]]}], "enabled": [{"path": "Hitbox", "type": "BoxCollider2D", "keys": [[0, true], [0.3,
//    false]]}], "positions": [{"path": "", "x": [[0, 0]], "y": [[0, 0], [1, 2]]}], "events": [{"time": 0.25,
//    "function": "PlayCapeSound", "arg": 1}]}
class AnimationClip {
  public:
    struct SpriteKey {
        float time = 0.0f;
        std::shared_ptr<const Sprite> sprite;
        std::string category;
        std::string label;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;
    };
    struct FloatTrack {
        std::string path;
        std::string type;
        std::string field;      // the component's field
        std::string component;  // "x", "y" or "z" of a vector field; empty for a float field
        AnimationCurve curve;
    };
    struct EnabledTrack {
        std::string path;
        std::string type;  // "GameObject" switches the object itself
        std::vector<std::pair<float, bool>> keys;
    };
    struct PositionTrack {
        std::string path;
        bool hasX = false, hasY = false, hasZ = false;
        AnimationCurve x, y, z;
    };
    struct Event {
        float time = 0.0f;
        std::string function;
        Arg arg;
    };

    static std::shared_ptr<AnimationClip> LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                   const std::string& shownPath);

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<FloatTrack> floatTracks;
    std::vector<EnabledTrack> enabledTracks;
    std::vector<PositionTrack> positionTracks;
    std::vector<Event> events;

    // Writes the pose at a time of the clip (already wrapped or clamped by the caller) onto root and its
    // children.
    void Apply(GameObject& root, float time) const;
    // Events with from < time <= to; `warned` remembers operations nobody had, so each is logged once.
    void FireEvents(GameObject& root, float from, float to, std::set<std::string>& warned) const;
    // Calls one event's operation on the components of root that register it, in component order.
    static void CallEvent(GameObject& root, const Event& event, std::set<std::string>& warned);
};

}  // namespace engine
