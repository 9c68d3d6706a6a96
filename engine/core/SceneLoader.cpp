/*
 * Turns scene or template JSON into live objects. Build first has Validate check the structure,
 * and BuildInto then relies on that and reads required keys without testing them again. BuildInto
 * creates the objects and components, links the hierarchy, and reads the fields last, calling
 * itself for each template entry. While this goes on the new objects carry the constructing_ flag,
 * which Build uses to find the tops of the new trees. Activation comes last, when fields and
 * placement are all in place.
 */
#include "engine/core/SceneLoader.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Returns false so that Validate can log and leave in one statement.
bool Fail(const std::string& file, const std::string& reason) {
    Log::Error("Scene data " + file + ": " + reason);
    return false;
}

// Also called by Validate on data not fully checked yet, so it tests the types itself and falls
// back to the bare word "object".
std::string ObjectLabel(const Json& o) {
    std::string label = "object";
    if (!o.is_object()) return label;
    if (o.contains("id")) label += " " + JsonText::Excerpt(o["id"], 24);
    if (o.contains("name") && o["name"].is_string())
        label += " '" + JsonText::Clip(o["name"].get<std::string>()) + "'";
    return label;
}

// Keys missing from the data leave the transform alone, so a template copy keeps its own position,
// rotation or scale unless the entry gives one. A position or rotation that cannot be read is
// logged and likewise leaves the old value.
void ApplyTransform(const Json& o, Transform& t, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    if (auto it = o.find("position"); it != o.end()) {
        Vector3 p;
        if (FieldCodec<Vector3>::Read(*it, p, ctx))
            t.SetLocalPosition(p);
        else
            Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": bad position");
    }
    if (auto it = o.find("rotation"); it != o.end()) {
        Quaternion q;
        if (FieldCodec<Quaternion>::Read(*it, q, ctx))
            t.SetLocalRotation(q);
        else
            Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": bad rotation");
    }
    if (auto it = o.find("scale"); it != o.end()) {
        Vector3 s = Vector3::one();
        // A single number scales all three axes alike: 2 gives (2, 2, 2).
        if (float k = 1.0f; detail::ReadFloat(*it, k))
            s = Vector3(k, k, k);
        else if (!detail::ReadVector3(*it, s, 1.0f))
            Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": bad scale");
        t.SetLocalScale(s);
    }
}

// Takes a number from 0 to 31 or a layer name. Anything else, such as 32 or an unknown name, falls
// through to the error and gives layer 0.
int ReadLayer(Engine& engine, const Json& o, const Json& j, const std::string& file) {
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() < 32) return static_cast<int>(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
        const int64_t l = j.get<int64_t>();
        if (l >= 0 && l < 32) return static_cast<int>(l);
    } else if (j.is_string()) {
        const int l = engine.layers().NameToLayer(j.get<std::string>());
        if (l >= 0) return l;
    }
    Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": unknown layer " + JsonText::Excerpt(j) +
               "; layer 0 used");
    return 0;
}

// The key named by what must be present in o, because operator[] on a const object requires it.
void ReportBadField(const Json& o, const std::string& file, const char* what) {
    Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": bad " + what + " " +
               JsonText::Excerpt(o[what]));
}

// A missing parent, a null one and an explicit 0 all give 0, meaning no parent.
int64_t ParentId(const Json& o) {
    auto pid = o.find("parent");
    return pid != o.end() && pid->is_number_integer() ? pid->get<int64_t>() : 0;
}

// How many parents above each object of the data (the data is known to hold no parent cycle).
std::unordered_map<const Json*, size_t> Depths(const std::vector<const Json*>& objects) {
    std::unordered_map<int64_t, const Json*> byId;
    for (const Json* o : objects) byId[(*o)["id"].get<int64_t>()] = o;
    std::unordered_map<const Json*, size_t> depth;
    std::vector<const Json*> walk;
    for (const Json* object : objects) {
        walk.clear();
        const Json* at = object;
        size_t base = 0;
        // Climbs until it meets an object of known depth or one without a listed parent, then
        // numbers the walk from the top down. For 3 under 2 under 1, the walk 3, 2, 1 gives depths
        // 2, 1, 0. A later object 4 under 2 stops at 2, whose depth is 1, and gets 2.
        while (true) {
            if (auto known = depth.find(at); known != depth.end()) {
                base = known->second + 1;
                break;
            }
            walk.push_back(at);
            auto up = byId.find(ParentId(*at));
            // The list holds only objects that were really made, so one whose parent was skipped
            // counts as a top here.
            if (up == byId.end()) break;
            at = up->second;
        }
        // This object was already numbered during an earlier walk.
        if (walk.empty()) continue;
        if (depth.count(at) == 0) base = 0;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) depth[*it] = base++;
    }
    return depth;
}

// "a.json → b.json → a.json"
std::string CycleText(const std::vector<std::string>& chain, const std::string& again) {
    // Starts at the first occurrence of the repeated file, leaving out what led to it: a, b, c and
    // again b give "b → c → b".
    std::string text;
    for (auto it = std::find(chain.begin(), chain.end(), again); it != chain.end(); ++it) text += *it + " → ";
    return text + again;
}

}  // namespace

// Only keys present in the data are applied, so an entry that uses a template keeps the template's
// name, tag, layer and active state where it gives none.
void SceneLoader::ApplyObjectFields(Engine& engine, const Json& o, GameObject& go, const std::string& file) {
    if (auto it = o.find("name"); it != o.end()) {
        if (it->is_string())
            go.SetName(it->get<std::string>());
        else
            ReportBadField(o, file, "name");
    }
    if (auto it = o.find("tag"); it != o.end()) {
        if (it->is_string())
            go.SetTag(it->get<std::string>());
        else
            ReportBadField(o, file, "tag");
    }
    if (auto it = o.find("layer"); it != o.end()) go.layer_ = ReadLayer(engine, o, *it, file);
    if (auto it = o.find("active"); it != o.end()) {
        // The flag is written directly, and Build works out its effect later with
        // RefreshActiveInHierarchy, once the whole tree stands.
        if (it->is_boolean())
            go.activeSelf_ = it->get<bool>();
        else
            ReportBadField(o, file, "active");
    }
}

// The ok flag tells a failure from a file whose content is a valid JSON null, since both return a
// null value. The file is opened by fullPath, but log lines show shownPath.
Json SceneLoader::ParseFile(const std::string& fullPath, const std::string& shownPath, bool& ok) {
    ok = false;
    std::ifstream in(fullPath);
    if (!in) {
        Log::Error("Scene data " + shownPath + ": cannot open the file");
        return {};
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    Json j;
    try {
        j = Json::parse(buffer.str());
    } catch (const Json::exception& e) {
        // Parse errors, and numbers beyond the range of a double (out_of_range).
        Log::Error("Scene data " + shownPath + ": not valid JSON (" + JsonText::Clip(e.what(), 200) + ")");
        return {};
    }
    ok = true;
    return j;
}

// Stops at the first fault found. BuildInto depends on these checks: ids are unique nonzero
// integers, each parent exists, and the parent links hold no cycle.
bool SceneLoader::Validate(const Json& data, const std::string& file) {
    if (!data.is_object()) return Fail(file, "the top level must be an object");
    auto objs = data.find("objects");
    if (objs == data.end() || !objs->is_array()) return Fail(file, "\"objects\" must be a list");
    std::unordered_map<int64_t, int64_t> parentOf;
    std::set<int64_t> ids;
    for (const Json& o : *objs) {
        if (!o.is_object()) return Fail(file, "every entry of \"objects\" must be an object");
        auto id = o.find("id");
        if (id == o.end() || !id->is_number_integer())
            return Fail(file, ObjectLabel(o) + " has no integer id");
        const int64_t value = id->get<int64_t>();
        if (value == 0) return Fail(file, ObjectLabel(o) + ": id 0 is reserved for 'no parent'");
        if (!ids.insert(value).second) return Fail(file, "duplicate object id " + std::to_string(value));
        if (auto p = o.find("parent"); p != o.end() && !p->is_null()) {
            if (!p->is_number_integer()) return Fail(file, ObjectLabel(o) + ": parent must be an id");
            // Only real links are stored, so an id absent from parentOf is a root.
            if (p->get<int64_t>() != 0) parentOf[value] = p->get<int64_t>();
        }
        if (auto c = o.find("components"); c != o.end()) {
            if (!c->is_array()) return Fail(file, ObjectLabel(o) + ": \"components\" must be a list");
            for (const Json& comp : *c) {
                if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                    return Fail(file, ObjectLabel(o) + ": every component needs a \"type\" name");
                if (comp.contains("fields") && !comp["fields"].is_object())
                    return Fail(file, ObjectLabel(o) + ": \"fields\" of " +
                                          JsonText::Clip(comp["type"].get<std::string>()) +
                                          " must be an object");
            }
        }
        if (auto t = o.find("template"); t != o.end() && !t->is_string())
            return Fail(file, ObjectLabel(o) + ": \"template\" must be a path");
    }
    // Checked after all ids are collected, so an object may name a parent that comes later in the
    // list.
    for (const auto& [child, parent] : parentOf) {
        if (!ids.count(parent))
            return Fail(file, "object " + std::to_string(child) + " names a missing parent " +
                                  std::to_string(parent));
    }
    // Walk up from each object, marking what is known to reach a root, so every link is walked once.
    std::unordered_map<int64_t, bool> reachesRoot;  // false: on the walk in progress
    std::vector<int64_t> walk;
    for (const auto& entry : parentOf) {
        walk.clear();
        int64_t at = entry.first;
        // With 3 under 2 under 1, the walk marks 3 and 2 false, stops at root 1, and then both
        // turn true. With 1 under 2 and 2 under 1, it comes back to 1 while that is still false,
        // which is the cycle.
        while (true) {
            if (auto known = reachesRoot.find(at); known != reachesRoot.end()) {
                if (!known->second)
                    return Fail(file, "objects form a parent cycle at " + std::to_string(entry.first));
                break;
            }
            auto up = parentOf.find(at);
            if (up == parentOf.end()) break;
            reachesRoot[at] = false;
            walk.push_back(at);
            at = up->second;
        }
        for (int64_t id : walk) reachesRoot[id] = true;
    }
    return true;
}

// An unknown field or a value that does not fit is logged and passed over; the remaining fields
// are still read.
void SceneLoader::ReadFields(Engine& engine, Component& component, const TypeInfo& type, const Json& fields,
                             const LoadContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldEntry* f = engine.registry().FindField(type, it.key());
        if (!f) {
            Log::Warning("Scene data " + ctx.file + ": " + ctx.where + ": " + type.name + " has no field '" +
                         JsonText::Clip(it.key()) + "'");
            continue;
        }
        if (!f->read(it.value(), component, ctx)) {
            Log::Error("Scene data " + ctx.file + ": " + ctx.where + ": field '" + it.key() + "' of " +
                       type.name + " cannot take " + JsonText::Excerpt(it.value()));
        }
    }
}

// Works in three passes: create objects and components, link the hierarchy, read the fields. The
// made list gathers all objects created, nested templates included, while roots receives only the
// entries of this data that have no parent. The chain holds the files being built at the moment,
// outermost first.
void SceneLoader::BuildInto(Engine& engine, const Json& data, const std::string& file, Transform* parent,
                            std::vector<GameObject*>& made, std::vector<GameObject*>& roots,
                            std::vector<std::string>& chain) {
    LoadContext ctx;
    ctx.engine = &engine;
    ctx.file = file;
    struct Pending {
        GameObject* go;
        const Json* object;
        std::vector<std::pair<Component*, const Json*>> comps;  // component, its data
    };
    // Entries point into data, so the JSON must stay in place until this call returns.
    std::vector<Pending> pending;

    for (const Json& o : data["objects"]) {
        GameObject* go = nullptr;
        if (auto t = o.find("template"); t != o.end()) {
            const std::string path = t->get<std::string>();
            // The path is compared with the files still being built. Since it is popped after the
            // nested build, using one template twice side by side is no cycle.
            if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
                Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": template cycle " +
                           CycleText(chain, path) + "; object skipped");
                continue;
            }
            auto tmpl = engine.assets().Load<Template>(path);
            if (!tmpl) {
                Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": template '" +
                           JsonText::Clip(path) + "' could not be loaded; object skipped");
                continue;
            }
            std::vector<GameObject*> innerRoots;
            chain.push_back(path);
            // The copy is built without a parent; the hierarchy pass below attaches it. The nested
            // call has its own id table, so ids inside a template cannot clash with those here.
            BuildInto(engine, tmpl->data(), tmpl->path(), nullptr, made, innerRoots, chain);
            chain.pop_back();
            if (innerRoots.empty()) continue;
            // The template's first root stands for this entry: the id, transform, added components
            // and overrides all go to it.
            go = innerRoots.front();
        } else {
            go = &engine.NewObject("GameObject");
            // Marks the object as part of this build until Build clears the flag.
            go->constructing_ = true;
            made.push_back(go);
        }
        ctx.objects[o["id"].get<int64_t>()] = go;
        ApplyObjectFields(engine, o, *go, file);
        ApplyTransform(o, go->transform(), file);

        Pending p{go, &o, {}};
        if (auto comps = o.find("components"); comps != o.end()) {
            for (const Json& c : *comps) {
                const std::string typeName = c["type"].get<std::string>();
                // Create gives nothing for both unknown and abstract types, so Find is asked
                // afterwards to choose the right message.
                std::unique_ptr<Component> comp = engine.registry().Create(typeName);
                if (!comp) {
                    const char* why = engine.registry().Find(typeName) ? "abstract component type '"
                                                                       : "unknown component type '";
                    Log::Error("Scene data " + file + ": " + ObjectLabel(o) + ": " + why +
                               JsonText::Clip(typeName) + "'; component skipped");
                    continue;
                }
                // Attach takes over the component, so the plain pointer is kept for the field
                // pass.
                Component* raw = comp.get();
                if (c.contains("enabled") && c["enabled"].is_boolean())
                    raw->enabled_ = c["enabled"].get<bool>();
                go->Attach(std::move(comp));
                p.comps.emplace_back(raw, &c);
            }
        }
        pending.push_back(std::move(p));
    }

    // Hierarchy, then fields, once every id is known. Deepest objects first (siblings in data order), so
    // each goes under a parent that has no parent yet: linear in the object count however deep the tree.
    std::vector<const Pending*> order;
    std::vector<const Json*> objects;
    for (const Pending& p : pending) {
        order.push_back(&p);
        objects.push_back(p.object);
        if (ParentId(*p.object) == 0) roots.push_back(p.go);
    }
    const std::unordered_map<const Json*, size_t> depth = Depths(objects);
    std::stable_sort(order.begin(), order.end(), [&](const Pending* a, const Pending* b) {
        return depth.at(a->object) > depth.at(b->object);
    });
    for (const Pending* pp : order) {
        const Pending& p = *pp;
        // The parent given by the caller serves objects without one of their own, and also those
        // whose named parent was skipped.
        Transform* target = parent;
        if (const int64_t pid = ParentId(*p.object); pid != 0) {
            auto it = ctx.objects.find(pid);
            if (it != ctx.objects.end()) target = &it->second->transform();
        }
        if (target) {
            // The data's transform is relative to the parent, so the local values are saved before
            // the link and written back after it.
            const Vector3 lp = p.go->transform().localPosition();
            const Quaternion lr = p.go->transform().localRotation();
            const Vector3 ls = p.go->transform().localScale();
            p.go->transform().SetParent(target, false);
            p.go->transform().SetLocalPosition(lp);
            p.go->transform().SetLocalRotation(lr);
            p.go->transform().SetLocalScale(ls);
        }
    }
    // Fields come after creation and linking, so a field that refers to an object by id can name
    // one listed later.
    for (const Pending& p : pending) {
        ctx.where = ObjectLabel(*p.object);
        for (const auto& [comp, cdata] : p.comps) {
            const TypeInfo* type = engine.registry().TypeOf(*comp);
            if (type && cdata->contains("fields")) ReadFields(engine, *comp, *type, (*cdata)["fields"], ctx);
        }
        // Overrides on a template copy: {"TypeName": {field: value}}.
        if (auto ov = p.object->find("overrides"); ov != p.object->end() && ov->is_object()) {
            for (auto it = ov->begin(); it != ov->end(); ++it) {
                bool applied = false;
                // The first component that is of the named type, or derives from it, takes the
                // override. Only this object's components are searched, after its own fields were
                // read, so the override wins. A value that is not an object matches nothing and is
                // logged.
                for (const auto& c : p.go->components()) {
                    if (!engine.registry().IsA(*c, it.key()) || !it->is_object()) continue;
                    ReadFields(engine, *c, *engine.registry().TypeOf(*c), *it, ctx);
                    applied = true;
                    break;
                }
                if (!applied)
                    Log::Error("Scene data " + file + ": " + ctx.where + ": no component '" + it.key() +
                               "' to override");
            }
        }
    }
}

// Returns an empty list when validation fails or a JSON exception interrupts the build. A bad
// field, component or template alone does not stop it.
std::vector<GameObject*> SceneLoader::Build(Engine& engine, const Json& data, const std::string& file,
                                            Transform* parent, const Placement* placement) {
    if (!Validate(data, file)) return {};
    std::vector<GameObject*> made;
    std::vector<GameObject*> roots;
    // Seeded with the file itself, so a template that names its own path is caught at the first
    // level.
    std::vector<std::string> chain{file};
    bool failed = false;
    try {
        BuildInto(engine, data, file, parent, made, roots, chain);
    } catch (const Json::exception& e) {
        // A value no check above foresaw: refuse the whole build rather than leave half of it.
        Log::Error("Scene data " + file + ": " + JsonText::Clip(e.what(), 200) + "; nothing built");
        failed = true;
    }
    // The trees' tops: objects whose parent was not made here.
    std::vector<GameObject*> tops;
    // Must run while constructing_ is still set: a parent without the flag existed before this
    // build. The result can hold more than roots, for instance an object whose named parent was
    // skipped.
    for (GameObject* go : made) {
        const Transform* up = go->transform().parent();
        if (!up || !up->gameObject().constructing_) tops.push_back(go);
    }
    for (GameObject* go : made) go->constructing_ = false;
    if (failed) {
        // Each made object is a top or lies below one, so the tops cover the whole half-built
        // result. No activation has happened yet.
        for (GameObject* go : tops) engine.Destroy(*go);
        return {};
    }
    // Applied after linking and in world space, so the pose holds under a parent too. It replaces
    // the position and rotation from the data but keeps the scale.
    if (placement) {
        for (GameObject* root : roots) {
            root->transform().SetPosition(placement->position);
            root->transform().SetRotation(placement->rotation);
        }
    }
    // Creation hooks tree by tree in data order, once per tree, each object after its parent.
    for (GameObject* go : tops) go->RefreshActiveInHierarchy();
    return roots;
}

}  // namespace engine
