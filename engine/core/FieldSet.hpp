#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// The data fields of a plain record (a struct with public fields), read member by member.
template <class T>
class FieldSet {
public:
    struct Entry {
        std::string name;
        std::function<bool(const Json&, T&, const LoadContext&)> read;
    };

    template <class V>
    FieldSet& Field(const std::string& name, V T::*member) {
        entries_.push_back({name, [member](const Json& j, T& obj, const LoadContext& ctx) {
                                return FieldCodec<V>::Read(j, obj.*member, ctx);
                            }});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }

    static const FieldSet& Of() {
        static const FieldSet set = [] {
            FieldSet s;
            T::Reflect(s);
            return s;
        }();
        return set;
    }

private:
    std::vector<Entry> entries_;
};

template <ReflectedRecord T>
struct FieldCodec<T> {
    // Members matched by name; a missing member keeps its default; a member that does not fit fails the record.
    static bool Read(const Json& j, T& out, const LoadContext& ctx) {
        if (!j.is_object()) return false;
        T value = out;
        for (const auto& entry : FieldSet<T>::Of().entries()) {
            auto it = j.find(entry.name);
            if (it == j.end()) continue;
            if (!entry.read(*it, value, ctx)) return false;
        }
        out = std::move(value);
        return true;
    }
};

}  // namespace engine
