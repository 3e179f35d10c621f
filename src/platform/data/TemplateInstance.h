// An object that names a template and says only how it differs from it:
//   {"name": "block3", "template": "templates/stage/block", "position": [2, 6, 0],
//    "components": [{"type": "MeshRenderer", "color": [0.9, 0.35, 0.35, 1]}]}
// is the template's object with the instance's members over it. A placement, tag, layer or active
// flag replaces the template's; a component goes over the template's next component of its type
// field by field, or is added after the template's; a child goes over the template's child of its
// name the same way, or is added after the template's children. A template may itself name one.
#pragma once

#include <optional>
#include <string>

#include "platform/data/LoadContext.h"
#include "platform/storage/JsonFwd.h"

namespace engine {

struct TemplateInstance {
    static constexpr const char* kMember = "template";

    // The template an object names ("templates/stage/block"), or "" for a plain object.
    static std::string NameOf(const Json& object);

    // The object with its template applied, and its template's, down to a plain object (its
    // children may still name templates of their own). A template that is missing, broken, names
    // itself again or is being instanced further up (ctx.instancing: a template holding an instance
    // of itself) is warned about in ctx and left out: the instance's own members remain.
    static Json Expand(const Json& object, LoadContext& ctx);

    // Every object of a tree expanded, children included: the whole tree as plain objects.
    static Json ExpandTree(const Json& object, LoadContext& ctx);

    // The other way: a plain object as an instance of the template at `templatePath`, naming it and
    // what the object sets differently. None when the template cannot give the object back: it is
    // missing, or has a member, component, field or child the object lacks or holds in another order.
    static std::optional<Json> Difference(const Json& object, const std::string& templatePath, LoadContext& ctx);

    // `over`'s members on top of `base`'s, by the rules above (both plain or not, "template" is kept
    // from `over` when it has one, else from `base`).
    static Json Merge(const Json& base, const Json& over);
};

}  // namespace engine
