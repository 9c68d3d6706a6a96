"""Adds the options pages' texts to the string tables (content/text/en.json, fr.json); keys only are added,
nothing else in the files changes. make_options_menu.py runs it."""
import json
import os

from ui import CONTENT

TEXTS = {
    "en": {"Quality_Low": "Low", "Quality_Medium": "Medium", "Quality_High": "High",
           "RebindError_EmptyLayoutName": "Type a name for the layout.",
           "RebindError_LayoutExists": "A layout with that name already exists.",
           "RebindError_LayoutNotExist": "That layout no longer exists."},
    "fr": {"Quality_Low": "Basse", "Quality_Medium": "Moyenne", "Quality_High": "Haute",
           "RebindError_EmptyLayoutName": "Donnez un nom à la disposition.",
           "RebindError_LayoutExists": "Une disposition porte déjà ce nom.",
           "RebindError_LayoutNotExist": "Cette disposition n'existe plus."},
}


def add_texts():
    for code, texts in TEXTS.items():
        path = os.path.join(CONTENT, "text", code + ".json")
        with open(path) as f:
            data = json.load(f)
        table = data["tables"].setdefault("Default", {})
        missing = {k: v for k, v in texts.items() if k not in table}
        if not missing:
            continue
        table.update(missing)
        with open(path, "w") as f:
            json.dump(data, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("added %d texts to %s" % (len(missing), os.path.relpath(path, os.path.dirname(CONTENT))))
