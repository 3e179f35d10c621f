#!/usr/bin/env python3
"""Puts stage files in their template form: each grab block, mover, bumper and goal becomes the name of
its template (assets/templates/stage/) and what it sets differently.

    tools/stages/use_templates.py [--rewrite BUILD_DIR] [StageN.json ...]
    tools/stages/use_templates.py --expand StageN.json     prints the stage with every template applied

Without files it takes every assets/resources/Stage/Stage*.json. A piece already in template form, and
anything that is not one of the four pieces (the wall, the floor, a wheel's centre), is left as it
is, so a second run changes nothing. A piece that its template cannot express (a component missing or
out of order, a member the template sets and the piece leaves to the default) stays whole and is
named. With --rewrite the converted files are put in the short form by BUILD_DIR's fd_data_rewrite.

make_stages.py and late_stages.py write their stages through `as_instances`.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
STAGE_DIR = os.path.join(ASSETS, "resources", "Stage")
TEMPLATE_DIR = "templates/stage"


def component_types(o):
    return [c.get("type") for c in o.get("components", []) if isinstance(c, dict)]


def template_of(o):
    """The template a stage piece is an instance of, by the components that make it that piece."""
    types = component_types(o)
    if "CGoal" in types:
        return "goal"
    if "CBlockReflect" in types:
        return "bumper"
    if "CBlock" in types:
        return "mover" if "CBlockMove" in types else "block"
    return None


def load_template(name, cache={}):
    """A template with the templates it names laid under it, as the game's loader builds it."""
    if name not in cache:
        with open(os.path.join(ASSETS, name + ".json")) as f:
            t = json.load(f)
        base = t.pop("template", None)
        cache[name] = merge(load_template(base), t) if base else t
    return cache[name]


def merge(base, over):
    """`over`'s members over `base`'s: components by type in order, children by name."""
    out = dict(base)
    for key, value in over.items():
        if key in ("components", "children"):
            match = "type" if key == "components" else "name"
            merged = [dict(x) for x in base.get(key, [])]
            taken = [False] * len(merged)
            for entry in value:
                i = next((i for i, m in enumerate(merged) if not taken[i] and m.get(match) == entry.get(match)), None)
                if i is None:
                    merged.append(entry)
                else:
                    taken[i] = True
                    merged[i] = merge(merged[i], entry)
            out[key] = merged
        else:
            out[key] = value
    return out


def expand(o):
    """An object and its children with the templates they name applied, as the game builds them."""
    name = o.get("template")
    if name:
        o = merge(load_template(name), {k: v for k, v in o.items() if k != "template"})
    if "children" in o:
        o = dict(o, children=[expand(child) for child in o["children"]])
    return o


def difference(piece, template):
    """What `piece` sets over `template`, or None when merging it would not give the piece back."""
    out = {"name": piece["name"], "template": None}
    for key, value in piece.items():
        if key not in ("name", "components") and template.get(key) != value:
            out[key] = value
    if any(key not in piece for key in template if key not in ("name", "components", "children")):
        return None
    theirs, ours = template.get("components", []), piece.get("components", [])
    if [c.get("type") for c in ours[:len(theirs)]] != [c.get("type") for c in theirs]:
        return None
    components = []
    for t, c in zip(theirs, ours):
        if any(key not in c for key in t):
            return None
        changed = {k: v for k, v in c.items() if k == "type" or t.get(k) != v}
        if len(changed) > 1:
            components.append(changed)
    components += ours[len(theirs):]
    if components:
        out["components"] = components
    return out if merge(template, out) == merge(piece, {"template": None}) else None


def as_instances(stage, named=None):
    """The stage with its pieces (at any depth) as template instances; pieces that cannot be are
    reported to `named` ("Stage3/block2")."""
    def walk(o, path):
        kids = []
        for child in o.get("children", []):
            kind = None if "template" in child else template_of(child)
            if kind:
                name = f"{TEMPLATE_DIR}/{kind}"
                instance = difference(child, load_template(name))
                if instance is None:
                    if named is not None:
                        named.append(f"{path}/{child.get('name')}")
                else:
                    instance["template"] = name
                    child = instance
            kids.append(walk(child, f"{path}/{child.get('name')}"))
        if kids:
            o = dict(o, children=kids)
        return o
    return walk(stage, stage.get("name", "?"))


def main(argv):
    build = None
    if argv[:1] == ["--expand"] and len(argv) == 2:
        with open(argv[1]) as f:
            print(json.dumps(expand(json.load(f))))
        return 0
    if argv[:1] == ["--rewrite"]:
        build, argv = argv[1], argv[2:]
    files = argv or sorted(os.path.join(STAGE_DIR, f) for f in os.listdir(STAGE_DIR)
                           if f.startswith("Stage") and f.endswith(".json"))
    whole, changed = [], []
    for path in files:
        with open(path) as f:
            stage = json.load(f)
        converted = as_instances(stage, whole)
        if converted != stage:
            with open(path, "w") as f:
                f.write(json.dumps(converted, indent=1) + "\n")
            changed.append(path)
    for piece in whole:
        print(f"left whole (its template cannot express it): {piece}")
    print(f"{len(changed)} of {len(files)} stage files converted")
    if build and changed:
        rewrite = os.path.join(build, "tools", "data", "fd_data_rewrite")
        rel = [os.path.relpath(p, ASSETS) for p in changed]
        return subprocess.call([rewrite, ASSETS] + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
