/*
 * Reads a timeline from JSON into tracks of timed clips and signals. While reading, LoadFile
 * settles each clip's end, sorts the signals by time and follows the latest end seen, which
 * becomes the duration unless the file gives one. Any exception on the way is logged and gives a
 * null result instead of a partial timeline.
 */
#include "engine/anim/TimelineAsset.hpp"

#include <algorithm>
#include <fstream>

#include "engine/core/AssetCache.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// The type is required and matched exactly; an unknown one throws, which rejects the whole
// timeline.
TimelineAsset::TrackType TrackTypeOf(const std::string& s) {
    if (s == "activation") return TimelineAsset::TrackType::Activation;
    if (s == "animation") return TimelineAsset::TrackType::Animation;
    if (s == "signal") return TimelineAsset::TrackType::Signal;
    throw std::runtime_error("unknown track type '" + s + "'");
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                       const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Timeline " + shownPath + ": cannot open the file");
        return nullptr;
    }
    auto tl = std::make_shared<TimelineAsset>();
    try {
        const Json j = Json::parse(in);
        float end = 0.0f;
        for (const Json& t : j.at("tracks")) {
            Track track;
            track.type = TrackTypeOf(t.at("type").get<std::string>());
            track.binding = t.value("binding", std::string());
            for (const Json& c : t.value("clips", Json::array())) {
                TimelineClip clip;
                clip.start = c.value("start", 0.0f);
                clip.speed = c.value("speed", 1.0f);
                if (c.contains("clip")) clip.clip = assets.Load<AnimationClip>(c["clip"].get<std::string>());
                // The time the animation takes at this speed: a 2 second clip at speed 2 gives 1.
                // Without a clip, or at a speed of zero or below, there is no natural length and 0
                // is used.
                const float natural = clip.clip && clip.speed > 0.0f ? clip.clip->length / clip.speed : 0.0f;
                // An explicit end wins over a duration, and a duration over the natural length.
                // With start 3 and a natural length of 1, the clip ends at 4.
                clip.end =
                    c.contains("end") ? c["end"].get<float>() : clip.start + c.value("duration", natural);
                end = std::max(end, clip.end);
                track.clips.push_back(std::move(clip));
            }
            for (const Json& s : t.value("signals", Json::array())) {
                Signal sig;
                sig.time = s.value("time", 0.0f);
                sig.type = s.value("type", std::string());
                sig.method = s.at("method").get<std::string>();
                sig.objectBinding = s.value("object", std::string());
                // The integer test must come before the general number test, which is true for
                // integers too; otherwise 2 would arrive as a float. An argument of any other
                // kind, such as null or a list, leaves the signal's default in place.
                if (auto a = s.find("arg"); a != s.end()) {
                    if (a->is_boolean())
                        sig.arg = a->get<bool>();
                    else if (a->is_number_integer())
                        sig.arg = a->get<int>();
                    else if (a->is_number())
                        sig.arg = a->get<float>();
                    else if (a->is_string())
                        sig.arg = a->get<std::string>();
                }
                // A signal after the last clip lengthens the timeline, so that its time still lies
                // within the duration.
                end = std::max(end, sig.time);
                track.signals.push_back(std::move(sig));
            }
            // Signals may be listed in any order in the file. The stable sort keeps those with
            // equal times in file order.
            std::stable_sort(track.signals.begin(), track.signals.end(),
                             [](const Signal& a, const Signal& b) { return a.time < b.time; });
            tl->tracks.push_back(std::move(track));
        }
        // A duration in the file is taken as it stands, even if it is shorter than the content.
        tl->duration = j.value("duration", end);
    } catch (const std::exception& e) {
        Log::Error("Timeline " + shownPath + ": " + JsonText::Clip(e.what(), 200));
        return nullptr;
    }
    return tl;
}

}  // namespace engine
