/*
 * Holds the names of 32 layer slots and a symmetric bit matrix in which bit b of row a says
 * whether a and b collide. The constructor sets built-in names and lets every pair collide; Load
 * then overlays names from a file and switches off the listed pairs. Names are resolved by a
 * linear scan.
 */
#include "engine/core/Layers.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {

// Slots not named here stay empty, which NameToLayer treats as unnamed.
Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    matrix_.fill(0xFFFFFFFFu);
}

// A file that cannot be opened or parsed changes nothing and returns false. Bad entries inside a
// valid file are skipped one by one, and the result is still true.
bool Layers::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning("Layer file " + file.string() + " not found; using the default layers");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Layer file " + file.string() + " is not valid JSON; using the default layers");
        return false;
    }
    // Names are read before the ignore pairs, so a pair can use a name defined in the same file.
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            // std::stoi throws on text that is not a number or does not fit an int; index then
            // stays -1 and the range check below rejects the entry.
            try {
                index = std::stoi(l.key());
            } catch (...) {
            }
            if (index < 0 || index >= 32 || !l->is_string()) {
                Log::Warning("Layer file " + file.string() + ": bad layer entry '" + l.key() + "'");
                continue;
            }
            names_[static_cast<size_t>(index)] = l->get<std::string>();
        }
    }
    if (auto it = j.find("ignore"); it != j.end() && it->is_array()) {
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
            const int a = NameToLayer(pair[0].get<std::string>());
            const int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::Warning("Layer file " + file.string() + ": unknown layer in an ignore pair");
                continue;
            }
            // Pairs only clear bits, so those cleared earlier stay cleared after another Load.
            SetCollide(a, b, false);
        }
    }
    return true;
}

int Layers::NameToLayer(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        // Skipping empty slots makes "" return -1 instead of the first unnamed slot. If two slots
        // share a name, the lower index wins.
        if (!names_[i].empty() && names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= 32) return "";
    return names_[static_cast<size_t>(layer)];
}

// Unknown names add no bit. With the built-in names, {"Default", "Water"} gives bits 0 and 4,
// which is 17.
uint32_t Layers::GetMask(std::initializer_list<std::string> names) const {
    uint32_t mask = 0;
    for (const std::string& n : names) {
        const int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) names_[static_cast<size_t>(layer)] = name;
}

bool Layers::Collide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

// Writes both rows, so Collide(a, b) and Collide(b, a) agree whichever order the caller used.
void Layers::SetCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [collide](uint32_t& row, int bit) {
        if (collide) row |= 1u << bit;
        else row &= ~(1u << bit);
    };
    set(matrix_[static_cast<size_t>(a)], b);
    set(matrix_[static_cast<size_t>(b)], a);
}

}  // namespace engine
