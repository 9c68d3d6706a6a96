/*
 * Loads animation clips from JSON and writes their state at a given time onto an object and its
 * children. LoadFile fills the tracks once; Apply and FireEvents read them without changing them,
 * so one clip can serve several objects. Targets are looked up again by path and type name on each
 * call, and a track whose target is missing is skipped. Field writes and event calls go through
 * the engine's type registry.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Goes down one child per part of the path: "Body/Arm" finds Body under root, then Arm under Body.
// An empty path means root itself, and a part that is not found ends the walk with null.
GameObject* FindPath(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* at = &root.transform();
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at ? &at->gameObject() : nullptr;
}

// Takes the first match in component order and passes over components already marked for
// destruction.
Component* FindTyped(GameObject& go, const std::string& type) {
    const TypeRegistry& reg = go.engine().registry();
    for (const auto& c : go.components()) {
        if (!c->destroyRequested() && reg.IsA(*c, type)) return c.get();
    }
    return nullptr;
}

// The key in force at a time: the last one at or before it (the first before the first key).
template <class K, class F>
const K* KeyAt(const std::vector<K>& keys, float time, F timeOf) {
    // The scan stops at the first later key, so keys must be in ascending time order. The loader
    // does not sort sprite or enabled keys, so the content has to list them in order. With keys at
    // 0, 0.1 and 0.3, time 0.2 gives the one at 0.1.
    if (keys.empty()) return nullptr;
    const K* found = &keys.front();
    for (const K& k : keys) {
        if (timeOf(k) <= time)
            found = &k;
        else
            break;
    }
    return found;
}

// Hands the value to the field's registered JSON reader, so an animated value is converted just as
// that reader converts content. An unregistered type or unknown field is ignored without a
// message.
void WriteField(Component& c, const std::string& field, const Json& value) {
    Engine& engine = c.engine();
    const TypeInfo* type = engine.registry().TypeOf(c);
    const FieldEntry* entry = type ? engine.registry().FindField(*type, field) : nullptr;
    if (!entry) return;
    LoadContext ctx;
    ctx.engine = &engine;
    entry->read(value, c, ctx);
}

Arg ReadArg(const Json& a) {
    if (a.is_boolean()) return a.get<bool>();
    // Must come before the general number test, which is also true for integers: 1 becomes an int
    // and 1.0 a float. Null, arrays and objects fall through to an empty argument.
    if (a.is_number_integer()) return a.get<int>();
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    return {};
}

// A curve that cannot be read is logged and returned without keys, which evaluates to 0, so one
// bad curve does not reject the clip.
AnimationCurve ReadCurve(const Json& j, const std::string& shownPath) {
    AnimationCurve c;
    LoadContext ctx;
    if (!FieldCodec<AnimationCurve>::Read(j, c, ctx))
        Log::Error("Animation clip " + shownPath + ": a curve cannot be read: " + j.dump());
    return c;
}

void ReadFrames(AnimationClip& clip, AssetCache& assets, const Json& j, const std::string& shownPath) {
    // A zero or negative rate falls back to 12, as the rate is a divisor below.
    const float rate = j.value("frameRate", 12.0f) > 0.0f ? j.value("frameRate", 12.0f) : 12.0f;
    std::shared_ptr<const SpriteSheet> sheet;
    if (j.contains("sheet") && j["sheet"].is_string())
        sheet = assets.Load<SpriteSheet>(j["sheet"].get<std::string>());
    AnimationClip::SpriteTrack track;
    int i = 0;
    for (const Json& f : j["frames"]) {
        AnimationClip::SpriteKey key;
        // At 8 frames per second the third frame, i = 2, starts at 0.25.
        key.time = static_cast<float>(i++) / rate;
        if (f.is_string()) {
            const std::string name = f.get<std::string>();
            // A name with '#' is loaded as an asset of its own; a plain name is looked up in the
            // clip's sheet, if there is one.
            key.sprite = name.find('#') != std::string::npos ? assets.Load<Sprite>(name)
                                                             : (sheet ? sheet->Find(name) : nullptr);
            if (!key.sprite)
                Log::Error("Animation clip " + shownPath + ": frame '" + name + "' names no sprite");
        } else if (f.is_array() && f.size() == 2 && f[0].is_string() && f[1].is_string()) {
            key.category = f[0].get<std::string>();
            key.label = f[1].get<std::string>();
        }
        // A frame that could not be resolved still gets its key, so later frames keep their times.
        // Apply leaves the sprite unchanged for such a key.
        track.keys.push_back(key);
    }
    // The track's path stays empty, so these frames animate the root object.
    clip.spriteTracks.push_back(std::move(track));
    // Without a stated length the clip lasts as long as its frames: 4 frames at 8 per second give
    // 0.5.
    if (!j.contains("length")) clip.length = static_cast<float>(i) / rate;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                       const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Animation clip " + shownPath + ": cannot open the file");
        return nullptr;
    }
    Json j;
    try {
        j = Json::parse(in);
    } catch (const Json::exception& e) {
        Log::Error("Animation clip " + shownPath + ": not valid JSON (" + JsonText::Clip(e.what(), 200) +
                   ")");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error("Animation clip " + shownPath + ": the top level must be an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // Missing required entries and wrong types throw in here. The catch below logs them and drops
    // the half-filled clip, so callers get a complete clip or null.
    try {
        clip->name = j.value("name", std::filesystem::path(shownPath).stem().string());
        clip->length = j.value("length", 1.0f);
        clip->loop = j.value("loop", false);
        // Runs after the length has been read, because it may replace the default length.
        if (j.contains("frames") && j["frames"].is_array()) ReadFrames(*clip, assets, j, shownPath);
        // Groups keys by path into one track each. It holds indexes because adding a track can
        // move the vector's elements. A track made from "frames" is not entered here, so sprite
        // keys with an empty path form a second, later track that overrides it in Apply.
        std::map<std::string, size_t> spriteTrackOf;
        for (const Json& k : j.value("sprites", Json::array())) {
            SpriteKey key;
            key.time = k.value("time", 0.0f);
            if (k.contains("sprite")) {
                key.sprite = assets.Load<Sprite>(k["sprite"].get<std::string>());
            } else {
                key.category = k.value("category", std::string());
                key.label = k.value("label", std::string());
            }
            const std::string path = k.value("path", std::string());
            if (!spriteTrackOf.count(path)) {
                spriteTrackOf[path] = clip->spriteTracks.size();
                clip->spriteTracks.push_back({path, {}});
            }
            clip->spriteTracks[spriteTrackOf[path]].keys.push_back(key);
        }
        for (const Json& f : j.value("floats", Json::array())) {
            FloatTrack t;
            t.path = f.value("path", std::string());
            t.type = f.at("type").get<std::string>();
            t.field = f.at("field").get<std::string>();
            // Splits at the last dot: "animationScale.x" becomes field "animationScale" and
            // component "x".
            if (auto dot = t.field.rfind('.'); dot != std::string::npos) {
                t.component = t.field.substr(dot + 1);
                t.field = t.field.substr(0, dot);
            }
            t.curve = ReadCurve(f.at("curve"), shownPath);
            clip->floatTracks.push_back(std::move(t));
        }
        for (const Json& e : j.value("enabled", Json::array())) {
            EnabledTrack t;
            t.path = e.value("path", std::string());
            t.type = e.at("type").get<std::string>();
            for (const Json& k : e.at("keys")) t.keys.emplace_back(k.at(0).get<float>(), k.at(1).get<bool>());
            clip->enabledTracks.push_back(std::move(t));
        }
        for (const Json& p : j.value("positions", Json::array())) {
            PositionTrack t;
            t.path = p.value("path", std::string());
            // The assignment inside the condition is intended: it records whether the axis is
            // animated, and Apply leaves an axis without a curve alone.
            if ((t.hasX = p.contains("x"))) t.x = ReadCurve(p["x"], shownPath);
            if ((t.hasY = p.contains("y"))) t.y = ReadCurve(p["y"], shownPath);
            if ((t.hasZ = p.contains("z"))) t.z = ReadCurve(p["z"], shownPath);
            clip->positionTracks.push_back(std::move(t));
        }
        for (const Json& e : j.value("events", Json::array())) {
            Event ev;
            ev.time = e.value("time", 0.0f);
            ev.function = e.at("function").get<std::string>();
            if (e.contains("arg")) ev.arg = ReadArg(e["arg"]);
            clip->events.push_back(std::move(ev));
        }
    } catch (const Json::exception& e) {
        Log::Error("Animation clip " + shownPath + ": " + JsonText::Clip(e.what(), 200));
        return nullptr;
    }
    // Events fire in list order, and the stable sort keeps the file's order for those with equal
    // times.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return clip;
}

void AnimationClip::Apply(GameObject& root, float time) const {
    for (const SpriteTrack& track : spriteTracks) {
        const SpriteKey* key = KeyAt(track.keys, time, [](const SpriteKey& k) { return k.time; });
        GameObject* target = key ? FindPath(root, track.path) : nullptr;
        SpriteRenderer* sr = target ? target->GetComponent<SpriteRenderer>() : nullptr;
        if (!sr) continue;
        // A direct sprite comes before a category and label. Those are looked up in a library on
        // the target or above it, and when nothing is found the current sprite stays.
        if (key->sprite) {
            sr->sprite = key->sprite;
        } else if (!key->category.empty()) {
            SpriteLibrary* lib = target->GetComponentInParent<SpriteLibrary>();
            if (auto s = lib ? lib->GetSprite(key->category, key->label) : nullptr) sr->sprite = s;
        }
    }
    // Vector fields are written whole, from every part the clip animates.
    std::map<std::pair<Component*, std::string>, Json> vectors;
    for (const FloatTrack& t : floatTracks) {
        GameObject* target = FindPath(root, t.path);
        Component* c = target ? FindTyped(*target, t.type) : nullptr;
        if (!c) continue;
        const float v = t.curve.Evaluate(time);
        // A plain float is written at once. A vector part waits until the loop is done, since x
        // and y come from separate tracks.
        if (t.component.empty())
            WriteField(*c, t.field, Json(v));
        else
            vectors[{c, t.field}][t.component] = v;
    }
    for (auto& [target, value] : vectors) {
        // A part the clip does not animate is written as 0, not left at its current value, so a
        // clip should carry both x and y.
        if (!value.contains("x")) value["x"] = 0.0f;
        if (!value.contains("y")) value["y"] = 0.0f;
        WriteField(*target.first, target.second, value);
    }
    for (const EnabledTrack& t : enabledTracks) {
        const auto* key = KeyAt(t.keys, time, [](const std::pair<float, bool>& k) { return k.first; });
        GameObject* target = key ? FindPath(root, t.path) : nullptr;
        if (!target) continue;
        if (t.type == "GameObject")
            target->SetActive(key->second);
        else if (Component* c = FindTyped(*target, t.type))
            c->SetEnabled(key->second);
    }
    for (const PositionTrack& t : positionTracks) {
        GameObject* target = FindPath(root, t.path);
        if (!target) continue;
        // Starts from the current position so that axes without a curve keep their values.
        Vector3 p = target->transform().localPosition();
        if (t.hasX) p.x = t.x.Evaluate(time);
        if (t.hasY) p.y = t.y.Evaluate(time);
        if (t.hasZ) p.z = t.z.Evaluate(time);
        target->transform().SetLocalPosition(p);
    }
}

void AnimationClip::CallEvent(GameObject& root, const Event& event, std::set<std::string>& warned) {
    const TypeRegistry& reg = root.engine().registry();
    // Receivers are collected as handles before the first call, because an invoked operation may
    // destroy components or change the list being walked. A receiver that has gone by its turn
    // gives null and is skipped.
    std::vector<Handle<Component>> targets;
    for (const auto& c : root.components()) {
        if (!c->destroyRequested() && reg.HasMethod(*c, event.function)) targets.push_back(HandleOf(c.get()));
    }
    if (targets.empty()) {
        // insert reports true just the first time a name is added, which limits the warning to one
        // per name and set.
        if (warned.insert(event.function).second)
            Log::Warning("Animation event '" + event.function + "' on " + root.name() + " has no receiver");
        return;
    }
    for (const auto& h : targets) {
        if (Component* c = h.get()) reg.Invoke(*c, event.function, event.arg);
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, std::set<std::string>& warned) const {
    for (const Event& e : events) {
        // The start is excluded and the end included, so back-to-back spans such as 0 to 0.1 and
        // 0.1 to 0.2 fire an event at 0.1 once. An event at time 0 needs a from below 0.
        if (e.time > from && e.time <= to) CallEvent(root, e, warned);
    }
}

}  // namespace engine
