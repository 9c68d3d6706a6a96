/*
 * Builds a JSON snapshot of the engine and writes it to disk. Capture puts the scene and clock
 * values first, then one entry per object through ObjectJson, then the sections registered on the
 * engine's own StateDump module. Write serialises that snapshot and reports failure, and
 * BeforeQuit calls it when a file has been set. Capture and Write are static, so they also work on
 * an engine without the module.
 */
#include "engine/core/StateDump.hpp"

#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

nlohmann::ordered_json VectorJson(Vector3 v) {
    return nlohmann::ordered_json::array(
        {JsonText::FloatValue(v.x), JsonText::FloatValue(v.y), JsonText::FloatValue(v.z)});
}

nlohmann::ordered_json ObjectJson(const Engine& engine, const GameObject& go) {
    nlohmann::ordered_json o;
    o["id"] = go.serial();
    o["name"] = go.name();
    o["tag"] = go.tag();
    o["layer"] = go.layer();
    o["layerName"] = engine.layers().LayerToName(go.layer());
    o["activeSelf"] = go.activeSelf();
    o["active"] = go.activeInHierarchy();
    const Transform* parent = go.transform().parent();
    // The parent is stored as its serial, the same number as that object's id; a root object gets
    // an explicit null.
    o["parent"] = parent ? nlohmann::ordered_json(parent->gameObject().serial()) : nlohmann::ordered_json();
    o["position"] = VectorJson(go.transform().position());
    nlohmann::ordered_json comps = nlohmann::ordered_json::array();
    for (const auto& c : go.components())
        comps.push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}});
    o["components"] = std::move(comps);
    return o;
}

}  // namespace

nlohmann::ordered_json StateDump::Capture(const Engine& engine) {
    nlohmann::ordered_json out;
    out["scene"] = engine.scenes().activeSceneName();
    out["buildIndex"] = engine.scenes().activeSceneBuildIndex();
    out["frameCount"] = engine.time().frameCount();
    out["time"] = engine.time().timeAsDouble();
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const auto& go : engine.objects()) objects.push_back(ObjectJson(engine, *go));
    out["objects"] = std::move(objects);
    if (const StateDump* dump = engine.FindModule<StateDump>()) {
        // A section whose key equals one already written, such as time, overwrites that value in
        // place.
        for (const auto& [key, section] : dump->sections_) out[key] = section(engine);
    }
    return out;
}

void StateDump::AddSection(const std::string& key, Section section) {
    for (auto& entry : sections_) {
        if (entry.first == key) {
            // Assigning in place keeps the key's original position in the output.
            entry.second = std::move(section);
            return;
        }
    }
    sections_.emplace_back(key, std::move(section));
}

bool StateDump::Write(const Engine& engine, const std::filesystem::path& file) {
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    outFile << Capture(engine).dump(2) << "\n";
    // Flushing first makes a failed disk write show in the stream state; a failed open shows there
    // too.
    outFile.flush();
    if (!outFile) {
        Log::Error("State dump could not be written to " + file.string());
        return false;
    }
    return true;
}

void StateDump::BeforeQuit() {
    if (!file_.empty()) Write(engine(), file_);
}

}  // namespace engine
