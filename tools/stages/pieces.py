"""Stage pieces as the stage files hold them: instances of the templates in assets/templates/stage/
(the grab block, the mover, the bumper, the goal) with what each sets differently, as the editor
places them; and a stage with those templates applied, as the game's loader builds it.

    python3 tools/stages/pieces.py --expand StageN.json    prints the stage with its templates applied
"""
import json
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
TEMPLATES = "templates/stage"


def piece(kind, name, pos, rot=None, scale=None, colour=None, extra=()):
    """A `kind` ("block", "mover", "bumper", "goal") at pos; a mover's CBlockMove among `extra`
    goes over its template's, other components are added."""
    o = {"name": name, "template": f"{TEMPLATES}/{kind}", "position": [float(pos[0]), float(pos[1]), 0.0]}
    if rot is not None:
        o["rotation"] = [0.0, 0.0, float(rot)]
    if scale is not None:
        o["scale"] = scale
    components = ([{"type": "MeshRenderer", "color": colour}] if colour else []) + list(extra)
    if components:
        o["components"] = components
    return o


def _merge(base, over):
    """`over`'s members over `base`'s: components by type in order, children by name (as the loader)."""
    out = dict(base)
    for key, value in over.items():
        if key not in ("components", "children"):
            out[key] = value
            continue
        match = "type" if key == "components" else "name"
        merged = list(base.get(key, []))
        taken = [False] * len(merged)
        for entry in value:
            i = next((i for i, m in enumerate(merged) if not taken[i] and m.get(match) == entry.get(match)), None)
            if i is None:
                merged.append(entry)
            else:
                taken[i] = True
                merged[i] = _merge(merged[i], entry)
        out[key] = merged
    return out


def _template(name):
    with open(os.path.join(ASSETS, name + ".json")) as f:
        return expand(json.load(f))


def expand(o):
    """An object and its children with the templates they name applied."""
    if "template" in o:
        o = _merge(_template(o["template"]), {k: v for k, v in o.items() if k != "template"})
    if "children" in o:
        o = dict(o, children=[expand(child) for child in o["children"]])
    return o


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "--expand":
        sys.exit(__doc__)
    with open(sys.argv[2]) as f:
        print(json.dumps(expand(json.load(f))))
