"""Pieces the menus add to scenes: the settings applied on a scene's first frame, the start-up, the chat
presence and the hidden codes; and the image and toggle widgets of the menu screens.

make_core_screens.py, make_main_menu.py and the level scripts call these, one line a scene.
"""
from ui import rect, stretch, text

MIXERS = {"musicMixer": "Music", "sfxMixer": "SFX"}


def settings_apply(s, first=False):
    """The stored options applied on the scene's first frame. first: also the once-per-launch start-up."""
    components = [{"type": "SettingsApply", "fields": dict(MIXERS)}]
    if first:
        components.insert(0, {"type": "StartupThings"})
    return s.add("Settings", components=components)


def presence(s):
    """The chat presence; the first one made is kept across scenes, later copies remove themselves."""
    return s.add("ChatPresence", components=[{"type": "DiscordManager"}])


def secret_codes(s):
    return s.add("SecretCodes", components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/secret_code.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "SecretCommandToggle"}])


def menu_music(s):
    """The menus' music; the newest copy wins, and starting a level removes it."""
    return s.add("MenuMusic", tag="GameMusic", components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/menu_music.wav", "loop": True, "playOnAwake": True,
                                           "volume": 0.5, "outputAudioMixerGroup": "Music"}},
        {"type": "AudioDoNotDestroy"}])


def find(s, object_id):
    return next(o for o in s.objects if o["id"] == object_id)


def image(s, name, parent, sprite, pos=(0, 0), size=(64, 64), color="#ffffff", active=True, anchor=None,
          raycast=False, extra=None):
    return s.add(name, parent=parent, layer="UI", active=active, components=[
        rect(anchor, pos, size),
        {"type": "Image", "fields": {"sprite": sprite, "color": color, "raycastTarget": raycast}}] + (extra or []))


def raw_image(s, name, parent, texture=None, pos=(0, 0), size=(100, 100), color="#ffffff", full=False):
    fields = {"color": color, "raycastTarget": False}
    if texture:
        fields["texture"] = texture
    return s.add(name, parent=parent, layer="UI", components=[
        stretch() if full else rect(None, pos, size), {"type": "RawImage", "fields": fields}])


def toggle(s, name, parent, caption, icon_sprite, pos, size=(340, 84), colors=None):
    """A switch with a picture of its state (the icon), its caption and a check mark; returns (toggle, icon)."""
    from ui import BUTTON_COLORS
    tid = s.add(name, parent=parent, layer="UI", components=[
        rect(None, pos, size), {"type": "Image", "fields": {"color": "#ffffff"}}])
    icon = image(s, name + " Icon", tid, icon_sprite, pos=(-size[0] / 2 + 44, 0), size=(56, 56))
    s.add(name + " Label", parent=tid, layer="UI", components=[
        rect(None, (40, 0), (size[0] - 110, size[1])), text(caption, 24, "MiddleLeft", wrap=False)])
    check = image(s, name + " Check", tid, "sprites/menu_icons.json#check", pos=(size[0] / 2 - 22, size[1] / 2 - 20),
                  size=(32, 32))
    find(s, tid)["components"].append(
        {"type": "Toggle", "fields": {"graphic": check, "colors": colors or BUTTON_COLORS}})
    return tid, icon
