// Template instances resolved at the level of the JSON, before anything is built.
#include "platform/data/TemplateInstance.h"

#include <algorithm>

#include "platform/data/Assets.h"

namespace engine {
namespace {

// Resolves JSON objects that name a template into plain ones, and turns a plain object back into
// such an instance. Expanding follows one object's chain of templates to its end and merges back
// outward, each level laid over the one it names; walking the tree then repeats this for the
// children of the merged result. The templates in use further up stand in ctx.instancing, which
// the walk pushes and pops and the expansion only reads. The way back compares the object with the
// expanded template and answers nothing when the template holds something the object lacks.
constexpr int kMaxTemplateDepth = 8;  // a template naming a template naming ...

// An absent member, one that is not a string and a value that is not an object all read as "", so
// callers need only test for empty.
std::string TextMember(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Lays each entry of `over` on the first entry of `base` that `same` pairs it with and that no
// earlier entry took, or appends it.
template <class Same>
Json MergeList(const Json& base, const Json& over, Same same) {
    Json out = base.is_array() ? base : Json::array();
    // Sized to the base's entries and not grown, so an entry appended below is never a match for a
    // later one. With base types A, B, A, an `over` of A, A, A lands on the first, on the third
    // and then at the end.
    std::vector<bool> taken(out.size(), false);
    for (const Json& entry : over) {
        size_t i = 0;
        while (i < taken.size() && (taken[i] || !same(out[i], entry))) ++i;
        if (i < taken.size()) {
            taken[i] = true;
            out[i] = TemplateInstance::Merge(out[i], entry);
        } else {
            out.push_back(entry);
        }
    }
    return out;
}

Json ExpandAt(const Json& object, LoadContext& ctx, int depth) {
    const std::string name = TemplateInstance::NameOf(object);
    if (name.empty()) return object;
    Json own = object;
    own.erase(TemplateInstance::kMember);
    // The list holds the templates of the objects above this one. A template whose root names
    // itself need not be in it; that case runs into the depth limit instead.
    if (std::find(ctx.instancing.begin(), ctx.instancing.end(), name) != ctx.instancing.end()) {
        ctx.Warn(name, "an instance inside its own template would never end; left out is the template");
        return own;
    }
    // Depth counts from 0, so a chain of eight templates is loaded and a ninth is left out.
    if (depth >= kMaxTemplateDepth) {
        ctx.Warn(name, "templates nested more than " + std::to_string(kMaxTemplateDepth) + " deep (one names itself?); left out is the template");
        return own;
    }
    const TemplatePtr source = Template::Load(name);
    if (!source) {
        ctx.Warn(name, "the object keeps only its own members: there is no template");
        return own;
    }
    Json base = ExpandAt(source->root, ctx, depth + 1);
    // Merge answers `own` as it stands when the template's root is not an object, so the name has
    // to be settled before it.
    if (!own.contains("name")) own["name"] = base.is_object() && base.contains("name") ? base["name"] : Json("GameObject");
    return TemplateInstance::Merge(base, own);
}

// What `object` sets over `base`, both plain: members that differ, each component of base's (in its
// order, then the object's own) with the fields that differ, each child of base's likewise by name.
std::optional<Json> Over(const Json& object, const Json& base) {
    if (!object.is_object() || !base.is_object()) return std::nullopt;
    Json out = Json::object();
    if (object.contains("name")) out["name"] = object["name"];
    // Merge can add and replace members but not remove them, so one that only the base has cannot
    // be expressed.
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!object.contains(it.key())) return std::nullopt;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "components" || key == "children") continue;
        if (base.value(key, Json()) != *it) out[key] = *it;
    }
    for (const bool components : {true, false}) {
        const char* list = components ? "components" : "children";
        const Json theirs = base.value(list, Json::array()), ours = object.value(list, Json::array());
        if (!theirs.is_array() || !ours.is_array() || ours.size() < theirs.size()) return std::nullopt;
        const char* match = components ? "type" : "name";
        Json entries = Json::array();
        for (size_t i = 0; i < ours.size(); ++i) {
            if (i >= theirs.size()) {
                entries.push_back(ours[i]);
                continue;
            }
            // Entries are compared position by position because MergeList leaves the base's in
            // place and appends after them; another order could not be rebuilt.
            if (TextMember(ours[i], match).empty() || TextMember(ours[i], match) != TextMember(theirs[i], match)) return std::nullopt;
            std::optional<Json> entry = components ? Json(Json::object()) : Over(ours[i], theirs[i]);
            if (!entry) return std::nullopt;
            if (components) {
                for (auto f = theirs[i].begin(); f != theirs[i].end(); ++f)
                    if (!ours[i].contains(f.key())) return std::nullopt;
                (*entry)["type"] = ours[i]["type"];
                for (auto f = ours[i].begin(); f != ours[i].end(); ++f)
                    if (theirs[i].value(f.key(), Json()) != *f) (*entry)[f.key()] = *f;
            }
            // An entry carries its type or name in any case, so a size of 1 means that no
            // difference was found.
            if (entry->size() > 1) entries.push_back(std::move(*entry));
        }
        if (!entries.empty()) out[list] = std::move(entries);
    }
    return out;
}

}  // namespace

std::optional<Json> TemplateInstance::Difference(const Json& object, const std::string& templatePath, LoadContext& ctx) {
    const TemplatePtr source = Template::Load(templatePath);
    if (!source) return std::nullopt;
    std::optional<Json> over = Over(object, Expand(source->root, ctx));
    if (!over) return std::nullopt;
    Json out = Json::object();
    out["name"] = object.value("name", Json("GameObject"));
    out[kMember] = templatePath;
    for (auto it = over->begin(); it != over->end(); ++it)
        if (it.key() != "name") out[it.key()] = *it;
    return out;
}

std::string TemplateInstance::NameOf(const Json& object) { return TextMember(object, kMember); }

Json TemplateInstance::Expand(const Json& object, LoadContext& ctx) { return ExpandAt(object, ctx, 0); }

Json TemplateInstance::ExpandTree(const Json& object, LoadContext& ctx) {
    Json out = Expand(object, ctx);
    const std::string name = NameOf(object);
    // Pushed only after Expand, which would otherwise find the object's own template in the list
    // and refuse it. The pop after the children lets a sibling name the same template.
    if (!name.empty()) ctx.instancing.push_back(name);
    if (out.is_object())
        if (auto kids = out.find("children"); kids != out.end() && kids->is_array())
            for (Json& kid : *kids) kid = ExpandTree(kid, ctx);
    if (!name.empty()) ctx.instancing.pop_back();
    return out;
}

// Apart from the two lists, a member is replaced whole: a position is not merged number by number,
// and a null in `over` replaces the base's value rather than deleting the member.
Json TemplateInstance::Merge(const Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    Json out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        if (key == "components" && it->is_array())
            out[key] = MergeList(base.value(key, Json::array()), *it, [](const Json& a, const Json& b) {
                const std::string type = TextMember(b, "type");
                return !type.empty() && TextMember(a, "type") == type;
            });
        else if (key == "children" && it->is_array())
            out[key] = MergeList(base.value(key, Json::array()), *it, [](const Json& a, const Json& b) {
                const std::string name = TextMember(b, "name");
                return !name.empty() && TextMember(a, "name") == name;
            });
        else
            out[key] = *it;
    }
    return out;
}

}  // namespace engine
