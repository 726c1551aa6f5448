#!/usr/bin/env python3
"""Writes the game's screen templates (resources/UI/*.template.json), laid out for a 1080x1920 phone.

Run from the repository root after changing a layout here; the JSON files are committed. `--check` changes
nothing and exits 1 naming every template that differs from what this file writes (a CTest test runs it).
A label with a fixed text carries an I18nElement: its text is the translation key (resources/I18n holds the tables);
labels the screens fill in from code (counts, prices, the floor) do not.
"""

import json
import math
import os
import sys

OUT = "resources/UI"

PANEL = [0.07, 0.08, 0.11, 0.96]
DARK = [0.12, 0.13, 0.18, 0.95]
GREEN = [0.18, 0.72, 0.33, 1]
RED = [0.86, 0.27, 0.30, 1]
BLUE = [0.22, 0.45, 0.86, 1]
GREY = [0.30, 0.32, 0.38, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.29, 1]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset],
            "anchoredPosition": [0, 0]}


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": "UI", "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def text(name, value, size, r, color=WHITE, align=1, i18n=True):
    comps = [r, {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
                 "raycastTarget": False}]
    if i18n:
        comps.append({"type": "I18nElement"})
    return node(name, comps)


def value(name, value, size, r, color=WHITE, align=1):
    """A label filled in from code: no translation."""
    return text(name, value, size, r, color, align, i18n=False)


def image(name, r, color=WHITE, sprite=None, enabled=True, **extra):
    img = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        img["sprite"] = sprite
    if not enabled:
        img["enabled"] = False
    img.update(extra)
    return node(name, [r, img])


def button(name, label, r, color, size=80, extra_components=(), children=(), under=()):
    """under: children drawn below the label (a shine)."""
    comps = [r, {"type": "Image", "color": color}, {"type": "Button"}] + list(extra_components)
    kids = list(under) + [text("Label", label, size, stretch())] + list(children)
    return node(name, comps, kids)


def shine(width, height):
    """A pale slanted band that sweeps across a button of that size, from edge to edge and within them, every two
    seconds; the distance is in the button's own units."""
    band, tall = 70, height * 0.8
    # Half the slanted band's width across, so that it never pokes out of the button.
    half = (band * math.cos(math.radians(15)) + tall * math.sin(math.radians(15))) / 2
    n = node("Shine", [rect((band, tall), (-(width / 2 - half), 0)),
                       {"type": "Image", "color": [1, 1, 1, 0.35], "raycastTarget": False},
                       {"type": "ShinyButton", "duration": 0.5, "endValue": round(width - 2 * half), "delay": 1.5}])
    n["rotation"] = [0, 0, -15]
    return n


def currency_display(name, r, currency="Mutant"):
    return node(name, [r, {"type": "Image", "color": DARK, "raycastTarget": False},
                       {"type": "CurrencyDisplay", "currencyType": currency, "textDisplay": "~Value",
                        "currencyIcon": "~Icon"}],
                [image("Icon", rect((90, 90), (60, 0), anchor=(0, 0.5))),
                 value("Value", "00", 64, rect((180, 90), (-20, 0), anchor=(1, 0.5), pivot=(1, 0.5)), align=2)])


def screen(name, components, children, active=False):
    return node(name, [stretch()] + components, children, active)


def resolve(n, path=""):
    """Turns "~x" references (relative to the node that holds them) into paths from the template's root."""
    def fix(v):
        if isinstance(v, str) and v.startswith("~"):
            rel = v[1:]
            full = path if rel == "." else (path + "/" + rel if path else rel)
            return full or "."
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    for c in n.get("components", []):
        for k in list(c):
            c[k] = fix(c[k])
    for child in n.get("children", []):
        resolve(child, child["name"] if not path else path + "/" + child["name"])


def render(tree):
    resolve(tree)
    return json.dumps(tree, indent=1) + "\n"


def menu_home():
    return screen("MenuHome", [{"type": "MenuHome", "bPlay": "bPlay", "bSetting": "bSetting",
                                "levelText": "Floor"}], [
        image("TitleBand", rect((0, 480), (0, -180), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
              color=[0.07, 0.08, 0.11, 0.75]),
        text("Title", "QORVIN", 150, rect((1000, 200), (0, -260), anchor=(0.5, 1)), GOLD),
        text("Subtitle", "sneak to the exit", 60, rect((1000, 90), (0, -400), anchor=(0.5, 1)), [0.8, 0.84, 0.92, 1]),
        value("Floor", "Floor 1", 110, rect((900, 150), (0, 150)), WHITE),
        # Below the player, who stands two thirds down the screen in the game camera's framing.
        button("bPlay", "PLAY", rect((640, 220), (0, -520)), GREEN, 110, under=[shine(640, 220)]),
        button("bSetting", "SETTINGS", rect((420, 110), (-40, -60), anchor=(1, 1), pivot=(1, 1)), GREY, 56),
        currency_display("Mutant", rect((300, 110), (40, -60), anchor=(0, 1), pivot=(0, 1))),
        button("bOpenUpgrade", "UPGRADE", rect((520, 120), (0, -700)), BLUE, 76,
               extra_components=[action("/Game/Canvas/MenuUpgradePower", "Display")]),
    ])


def menu_game():
    return screen("MenuGame", [{"type": "MenuGame", "bBack": "bBack", "levelIndicator": "LevelIndicator",
                                "levelText": "LevelIndicator/Label"}], [
        node("LevelIndicator", [rect((460, 130), (0, -60), anchor=(0.5, 1), pivot=(0.5, 1)),
                                {"type": "Image", "color": PANEL, "raycastTarget": False}],
             [value("Label", "Floor 1", 80, stretch())]),
        button("bBack", "BACK", rect((220, 120), (40, -65), anchor=(0, 1), pivot=(0, 1)), GREY, 60),
        # The label keeps clear of the ad badge in the top-right corner.
        node("bSkip", [rect((260, 120), (-40, -65), anchor=(1, 1), pivot=(1, 1)), {"type": "Image", "color": BLUE},
                       {"type": "Button"}, {"type": "BSkip"}],
             [text("Label", "SKIP", 60, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [-80, 0], "anchoredPosition": [-40, 0]}),
              image("Ad", rect((70, 70), (10, 10), anchor=(1, 1), pivot=(1, 1)), sprite="Sprites/UI/Rewarded")]),
        currency_display("Mutant", rect((300, 110), (0, -210), anchor=(0.5, 1), pivot=(0.5, 1))),
        # The held cards line up in the top band beside the Mutant balance, with the other counts, not over the
        # floor; four fit left of the balance.
        node("CardListUI", [rect((330, 110), (40, -210), anchor=(0, 1), pivot=(0, 1)),
                            {"type": "ChildGrid", "cellSize": [66, 92], "spacing": [20, 0], "columns": 4}]),
        # The powers sit in a row bottom right above the banner, under the right thumb; the joystick rests bottom
        # left, and the camera keeps the action above both. Three fit.
        node("SpellBar", [rect((600, 180), (-30, 200), anchor=(1, 0), pivot=(1, 0)),
                          {"type": "ChildGrid", "cellSize": [180, 180], "spacing": [30, 0], "columns": 3}]),
    ])


def menu_lose():
    return screen("MenuLose", [{"type": "Image", "color": PANEL}, {"type": "MenuLose", "bRetry": "bRetry"}], [
        text("Title", "FAILED!", 150, rect((1000, 220), (0, 300)), RED),
        text("Hint", "try another way", 60, rect((1000, 90), (0, 150)), [0.8, 0.84, 0.92, 1]),
        button("bRetry", "RETRY", rect((640, 220), (0, -150)), GREEN, 110),
    ])


def action(target, operation):
    """A click calls a named operation on the object at a scene path."""
    return {"type": "ButtonAction", "target": target, "operation": operation}


def win_mini_game():
    return node("WinMiniGame", [rect((960, 520)),
                                {"type": "WinMiniGame", "cursor": "~Cursor", "slider": "~Slider", "sliderSpeed": 1.2,
                                 "counter": "~Counter", "tNewPrice": "~Price/Value", "bGetIt": "~bGetIt"}], [
        image("Dial", rect((560, 280), (0, -40), pivot=(0.5, 0)), sprite="Sprites/UI/MultiplierDial"),
        image("Cursor", rect((24, 260), (0, -40), pivot=(0.5, 0)), sprite="Sprites/UI/Needle"),
        image("Hub", rect((60, 60), (0, -40)), color=WHITE, sprite="Sprites/UI/SlotEmpty"),
        value("Counter", "\u00d72", 96, rect((300, 120), (-150, -130))),
        node("Price", [rect((300, 120), (170, -130))], [
            image("Icon", rect((90, 90), (-100, 0)), sprite="Sprites/UI/Mutant"),
            value("Value", "0", 84, rect((200, 120), (40, 0)), GOLD, align=0),
        ]),
        node("Slider", [rect((700, 30), (0, -220)), {"type": "Image", "color": GREY, "raycastTarget": False},
                        {"type": "Slider", "interactable": False, "maxValue": 2, "value": 0, "fillRect": "~Fill"}],
             [image("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                    color=GOLD)]),
        button("bGetIt", "GET IT", rect((560, 140), (0, -340)), [1, 0.62, 0.11, 1], 80, children=[
            image("Ad", rect((70, 70), (-10, -10), anchor=(1, 1), pivot=(1, 1)), sprite="Sprites/UI/Rewarded")]),
    ])


def menu_win():
    panel = node("UnlockPanel", [rect((860, 420), (0, 0)), {"type": "Image", "color": DARK, "raycastTarget": False}], [
        text("Caption", "NEXT POWER", 60, rect((800, 80), (0, -30), anchor=(0.5, 1), pivot=(0.5, 1)), GOLD),
        image("IconShadow", rect((200, 200), (-236, -36)), color=[0, 0, 0, 0.5]),
        image("Icon", rect((200, 200), (-250, -20))),
        image("FillBack", rect((440, 60), (150, -20)), color=GREY),
        image("Fill", rect((440, 60), (150, -20)), color=GREEN, imageType=3, fillMethod=0, fillAmount=0),
        value("Percent", "0", 64, rect((200, 80), (120, -110)), WHITE, align=2),
        value("PercentSign", "%", 64, rect((100, 80), (270, -110)), WHITE, align=0),
    ])
    loot = node("Loot", [rect((400, 110), (0, 330))], [
        image("Icon", rect((100, 100), (-80, 0)), sprite="Sprites/UI/Barrel"),
        value("Count", "+0", 84, rect((200, 110), (60, 0)), GOLD, align=0),
    ])
    return screen("MenuWin", [{"type": "Image", "color": PANEL},
                              {"type": "MenuWin", "bNext": "bNext", "bNoThanks": "bNoThanks",
                               "textABBarrel": "Loot/Count", "newSpell": "UnlockPanel", "winMiniGame": "WinMiniGame",
                               "barrelSprite": "BarrelSprite", "spriteDestination": "Mutant/Icon"}], [
        text("Title", "FLOOR CLEARED!", 96, rect((1040, 200), (0, -300), anchor=(0.5, 1)), GOLD),
        currency_display("Mutant", rect((300, 110), (0, -440), anchor=(0.5, 1), pivot=(0.5, 1))),
        loot,
        panel,
        win_mini_game(),
        node("BarrelSprite", [{"type": "SpriteRenderer", "enabled": False, "sprite": "Sprites/UI/Barrel"}],
             active=False),
        button("bNext", "NEXT", rect((640, 200), (0, -560)), GREEN, 100),
        button("bNoThanks", "NO THANKS", rect((480, 100), (0, -720)), [0, 0, 0, 0], 60),
    ])


def menu_upgrade():
    slot0 = node("Slot0", [rect((220, 220), (0, -300)),
                           {"type": "Image", "color": [0.25, 0.55, 0.95, 0.9], "enabled": False,
                            "raycastTarget": False},
                           {"type": "SlotUpgrade", "iconSpell": "~Icon", "emptySprite": "Sprites/UI/SlotEmpty",
                            "bgButton": "~."}],
                 [image("Icon", rect((200, 200)), sprite="Sprites/UI/SlotEmpty")])
    # Opened over the home screen, which stays shown: an opaque background hides it.
    return screen("MenuUpgradePower", [
        {"type": "Image", "color": PANEL[:3] + [1]},
        {"type": "MenuUpgradePower", "contentSpell": "Content", "pButtonUpgradePower": "res:UI/ButtonUpgradePower",
         "spellSlots": ["Slot0"], "bUpgrade": "bUpgrade", "bBack": "bBack", "tmpCost": "Cost/Value",
         "sliderComplete": "Slider"},
        {"type": "Animator", "controller": "Animation/UpgradeScreen"}], [
        text("Title", "UPGRADE POWERS", 80, rect((1040, 120), (0, -240), anchor=(0.5, 1)), GOLD),
        currency_display("Mutant", rect((300, 110), (40, -60), anchor=(0, 1), pivot=(0, 1))),
        button("bBack", "BACK", rect((220, 120), (-40, -55), anchor=(1, 1), pivot=(1, 1)), GREY, 60,
               extra_components=[action("/Game/Canvas/MenuHome", "Display")]),
        node("Content", [rect((920, 750), (0, 250)),
                         {"type": "ChildGrid", "cellSize": [200, 230], "spacing": [30, 30], "columns": 4}]),
        image("Burst", rect((300, 300), (0, -300)), color=[1, 0.82, 0.29, 0.6], sprite="Sprites/UI/Focus",
              enabled=True) | {"active": False},
        slot0,
        node("Slider", [rect((700, 36), (0, -450)), {"type": "Image", "color": GREY, "raycastTarget": False},
                        {"type": "Slider", "interactable": False, "value": 0, "fillRect": "~Fill"}],
             [image("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                    color=GREEN)]),
        node("Cost", [rect((500, 100), (0, -540))], [
            image("Icon", rect((90, 90), (-190, 0)), sprite="Sprites/UI/Mutant"),
            value("Value", "", 72, rect((380, 100), (50, 0)), WHITE),
        ]),
        button("bUpgrade", "UPGRADE", rect((560, 170), (0, -680)), GREEN, 90),
    ])


def button_upgrade_power():
    return node("ButtonUpgradePower", [
        rect((200, 230)), {"type": "Image", "color": DARK}, {"type": "Button"},
        {"type": "ButtonUpgradePower", "selfImageSpell": "Icon", "focusImage": "Focus", "tmpLevel": "Level"}], [
        image("Icon", rect((160, 160), (0, 30))),
        # The ring is round: around the icon, clear of the level below it.
        image("Focus", rect((176, 176), (0, 30)), color=GOLD, sprite="Sprites/UI/Focus", enabled=False),
        value("Level", "Lv.1", 48, rect((200, 56), (0, -86))),
    ])


def slot(name, x, y):
    return node(name, [rect((200, 200), (x, y)), {"type": "Image", "color": [0.25, 0.55, 0.95, 0.9], "enabled": False,
                                                  "raycastTarget": False},
                       {"type": "SpellSlot", "iconSpell": "~Icon", "emptySprite": "Sprites/UI/SlotEmpty",
                        "bgButton": "~."}],
                [image("Icon", rect((180, 180)), sprite="Sprites/UI/SlotEmpty")])


def menu_select_power():
    y_slots = -330
    xs = [-345, -115, 115]
    new_slot = slot("NewSlot", 345, y_slots)
    new_slot["children"].append(
        button("bNewSlot", "+AD", rect((200, 200)), [1, 0.62, 0.11, 0.95], 64))
    # Opened over the home screen, which stays shown: an opaque background hides it.
    return screen("MenuSelectPower", [
        {"type": "Image", "color": PANEL[:3] + [1]},
        {"type": "MenuSelectPower", "contentSpell": "Content", "pButtonSelectPower": "res:UI/ButtonSelectPower",
         "spellSlots": ["Slots/Slot0", "Slots/Slot1", "Slots/Slot2"], "sliderComplete": "Slider",
         "bPlay": "bPlay", "newSpellSlot": "Slots/NewSlot", "bNewSlot": "Slots/NewSlot/bNewSlot"}], [
        text("Title", "CHOOSE POWERS", 100, rect((1040, 160), (0, -90), anchor=(0.5, 1), pivot=(0.5, 1)), GOLD),
        node("Content", [rect((1000, 840), (0, 270)),
                         {"type": "ChildGrid", "cellSize": [210, 250], "spacing": [36, 36], "columns": 4}]),
        text("SlotsLabel", "YOUR POWERS", 56, rect((1000, 80), (0, y_slots + 150)), [0.8, 0.84, 0.92, 1]),
        node("Slots", [rect((1000, 220), (0, 0))], [slot(f"Slot{i}", x, y_slots) for i, x in enumerate(xs)] +
             [new_slot]),
        node("Slider", [rect((900, 40), (0, -500)), {"type": "Image", "color": GREY, "raycastTarget": False},
                        {"type": "Slider", "interactable": False, "value": 0, "fillRect": "~Fill"}],
             [image("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                    color=GREEN)]),
        button("bPlay", "PLAY", rect((640, 200), (0, -650)), GREEN, 100, under=[shine(640, 200)]),
    ])


def button_select_power():
    return node("ButtonSelectPower", [
        rect((210, 250)), {"type": "Image", "color": DARK}, {"type": "Button"},
        {"type": "ButtonSelectPower", "selfImageSpell": "Icon", "focusImage": "Focus", "lockImage": "Lock",
         "lockImageABLevel": "LockPanel", "rewardedImage": "Rewarded", "tmpLvl": "LockPanel/Floor"}], [
        image("Icon", rect((180, 180), (0, 20))),
        image("Focus", rect((200, 200), (0, 20)), color=GOLD, sprite="Sprites/UI/Focus", enabled=False),
        image("Lock", rect((90, 90), (0, 30)), sprite="Sprites/UI/Lock"),
        node("LockPanel", [stretch(), {"type": "Image", "color": [0.03, 0.03, 0.05, 0.78], "raycastTarget": False}], [
            image("LockIcon", rect((96, 96), (0, 40)), sprite="Sprites/UI/Lock"),
            value("Floor", "", 44, rect((210, 60), (0, -80)), GOLD),
        ]),
        image("Rewarded", rect((80, 80), (-6, -6), anchor=(1, 1), pivot=(1, 1)), sprite="Sprites/UI/Rewarded",
              enabled=False),
    ])


def main():
    check = sys.argv[1:] == ["--check"]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for tree in (menu_home(), menu_game(), menu_lose(), menu_win(), menu_upgrade(), menu_select_power(),
                 button_select_power(), button_upgrade_power()):
        path = os.path.join(OUT, tree["name"] + ".template.json")
        text = render(tree)
        if check:
            with open(path) as f:
                if f.read() != text:
                    stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    for path in stale:
        print(f"make_screens: {path} differs from tools/screens/make_screens.py: change the layout there and run it")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
