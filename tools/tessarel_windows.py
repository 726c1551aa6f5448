#!/usr/bin/env python3
"""Writes the toolkit's window templates (resources/Tessarel/RatePopup and SettingsWindow), laid out for a
1080x1920 phone, and the rate popup's star sprites. Run from the repository root after changing a layout here;
the JSON and PNG files are committed.
Labels carry an I18nElement: their text is the translation key, the English text itself, so a language without
a table shows English (resources/I18nBase holds the toolkit's keys);
the close marks, the version line and the entry model (titled from code) do not.
"""
import json
import math
import struct
import zlib
OUT = "resources/Tessarel"
def star_png(path, fill, size=128, samples=4):
    """A five-pointed star, point up, anti-aliased by sampling each pixel samples x samples times."""
    outer, inner = size * 0.48, size * 0.48 * 0.4
    pts = [((outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
            -(outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    rows = bytearray()
    centre = (size / 2, size / 2 + size * 0.04)  # the star's weight sits low: nudge it to look centred
    for py in range(size):
        rows.append(0)
        for px in range(size):
            n = sum(inside(px + (i + 0.5) / samples - centre[0], py + (j + 0.5) / samples - centre[1])
                    for i in range(samples) for j in range(samples))
            rows += bytes(fill[:3]) + bytes([round(fill[3] * n / samples ** 2)])
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)
star_png(OUT + "/Sprites/StarFull.png", (255, 200, 61, 255))
star_png(OUT + "/Sprites/StarEmpty.png", (92, 97, 112, 255))
def rt(size, pos=(0,0), amin=(0.5,0.5), amax=None, pivot=None):
    d={"type":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax or amin),"sizeDelta":list(size),"anchoredPosition":list(pos)}
    if pivot: d["pivot"]=list(pivot)
    return d
FULL=dict(size=(0,0),amin=(0,0),amax=(1,1))
CLOSE="\u00d7"  # a mark, not a word: no translation
def img(color, ray=True, sprite=None):
    d={"type":"Image","color":list(color)}
    if not ray: d["raycastTarget"]=False
    if sprite: d["sprite"]=sprite
    return d
def txt(t, size=56, color=(1,1,1,1), align=1, i18n=True):
    c=[{"type":"Text","text":t,"fontSize":size,"color":list(color),"alignment":align,"raycastTarget":False}]
    if i18n: c.append({"type":"I18nElement"})
    return c
def node(name, comps, children=None, active=True):
    d={"name":name,"layer":"UI"}
    if not active: d["active"]=False
    d["components"]=comps
    if children: d["children"]=children
    return d
def label(t, size=56, i18n=True, color=(1,1,1,1)):
    return node("Label",[rt(**FULL)]+txt(t,size,color,1,i18n))
def button(name, t, size, pos, color=(0.3,0.32,0.38,1), fsize=56, i18n=True, amin=(0.5,0.5), extra=None, pivot=None):
    ch=[label(t,fsize,i18n)] if t is not None else []
    return node(name,[rt(size,pos,amin,pivot=pivot),img(color),{"type":"Button"}]+(extra or []),ch)
def canvas(order):
    return [{"type":"Canvas","renderMode":0,"sortingOrder":order},
            {"type":"CanvasScaler","uiScaleMode":1,"referenceResolution":[1080,1920],"matchWidthOrHeight":0}]
def toggle(name,pos,inverted=False):
    # A sound switch shows its mute mark while off; the vibration switch its check while on.
    kind = "QVInvertedToggle" if inverted else "Toggle"
    sprite = "Tessarel/Sprites/Mute" if inverted else "Tessarel/Sprites/Check"
    return node(name,[rt((150,90),pos),img((0.2,0.22,0.27,1)),{"type":kind,"graphic":"~/Check"}],
                [node("Check",[rt((70,70)),img((1,1,1,1),False,sprite)])])
def slider(name,pos):
    return node(name,[rt((300,60),pos),img((0.2,0.22,0.27,1)),
                      {"type":"Slider","minValue":0,"maxValue":10,"value":10,"fillRect":"~/Fill","handleRect":"~/Handle"}],
                [node("Fill",[rt((0,0),(0,0),(0,0),(1,1)),img((0.18,0.72,0.33,1),False)]),
                 node("Handle",[rt((50,80)),img((1,1,1,1),False)])])
def inputfield(name,pos):
    return node(name,[rt((640,110),pos),img((1,1,1,1)),{"type":"InputField","textComponent":"~/Text","placeholder":"~/Placeholder"}],
        [node("Text",[rt(**FULL),{"type":"Text","text":"","fontSize":56,"color":[0,0,0,1],"alignment":1,"raycastTarget":False}]),
         node("Placeholder",[rt(**FULL)]+txt("type here",48,(0.5,0.5,0.5,1)))])
def fix(root):
    def walk(n, path):
        for c in n.get("components", []):
            for k, v in list(c.items()):
                if isinstance(v, str) and v.startswith("~"):
                    c[k] = (path + v[1:]).lstrip("/") or "."
        for ch in n.get("children", []):
            walk(ch, (path + "/" if path else "") + ch["name"])
    walk(root, "")
# ---------- rate popup
stars=[]
for i in range(5):
    stars.append(node(f"Star{i}",[rt((150,150),(-340+170*i,-20)),img((1,1,1,1),True,"Tessarel/Sprites/StarEmpty"),{"type":"Button"}]))
rate=node("RatePopup",canvas(700)+[{"type":"QVRatePopup",
    "_starsWindow":"StarsWindow","_bStars":[{"image":f"StarsWindow/Stars/Star{i}","button":f"StarsWindow/Stars/Star{i}"} for i in range(5)],
    "_bStarClose":"StarsWindow/bStarClose","_improvementWindow":"ImprovementWindow","_bImprovementSubmit":"ImprovementWindow/bImprovementSubmit",
    "_iEmptyStar":"Tessarel/Sprites/StarEmpty","_iStar":"Tessarel/Sprites/StarFull","initialValue":4,"minValueForRedirect":4,"showOnce":False}],
  [node("BlackBG",[rt(**FULL),img((0,0,0,0.7))]),
   node("StarsWindow",[rt((960,760),(0,0)),img((0.12,0.13,0.18,0.97))],[
       node("Title",[rt((880,120),(0,250))]+txt("ENJOYING THE GAME?",72,(1,0.82,0.29,1))),
       node("Message",[rt((880,120),(0,130))]+txt("Tap a star to rate it",48)),
       node("Stars",[rt((900,200),(0,-20))],stars),
       button("bStarClose","NOT NOW",(420,110),(0,-270)),
   ]),
   node("ImprovementWindow",[rt((960,760),(0,0)),img((0.12,0.13,0.18,0.97))],[
       node("Title",[rt((880,120),(0,230))]+txt("THANK YOU!",64,(1,0.82,0.29,1))),
       node("Message",[rt((880,200),(0,70))]+txt("We read every rating to make the game better",48)),
       button("bImprovementSubmit","SUBMIT",(460,120),(0,-250),(0.18,0.72,0.33,1)),
   ],active=False)],active=False)
fix(rate)
json.dump(rate,open(OUT + "/RatePopup.template.json","w"),indent=1)
# ---------- settings window
def row_label(key):
    return node("Label",[rt((330,100),(-265,0))]+txt(key,52,(1,1,1,1),0))
def row(name, key, children):
    return node(name,[rt((860,130))],[row_label(key)]+children)
debug=node("DebugWindow",[rt(**FULL),img((0.05,0.05,0.07,0.97)),{"type":"SettingsDebugWindow",
      "pwdPopup":"~/PwdPopup","pwdInput":"~/PwdPopup/pwdInput","bPwdCancel":"~/PwdPopup/bPwdCancel","bPwdOk":"~/PwdPopup/bPwdOk",
      "cheatsWindow":"~/CheatsWindow","bClose":"~/CheatsWindow/bDebugClose","pfDebugButton":"~/DebugButtonModel",
      "cheatsContent":"~/CheatsWindow/CheatsContent","bMaxDebugger":"~/CheatsWindow/CheatsContent/bMaxDebugger",
      "bChooseAB":"~/CheatsWindow/CheatsContent/bChooseAB","abInputWindow":"~/AbInputWindow","abDropdown":"~/AbInputWindow/abDropdown",
      "bAbCancel":"~/AbInputWindow/bAbCancel","bAbOk":"~/AbInputWindow/bAbOk","customInputWindow":"~/CustomInputWindow",
      "customInput":"~/CustomInputWindow/customInput","bInputCancel":"~/CustomInputWindow/bInputCancel","bInputOk":"~/CustomInputWindow/bInputOk"}],
  [node("DebugButtonModel",[rt((800,110),(0,0),(0.5,1),(0.5,1),(0.5,1)),img((0.25,0.3,0.45,1)),{"type":"Button"}],
        [label("",48,False)],active=False),
   node("PwdPopup",[rt((900,600),(0,200)),img((0.12,0.13,0.18,1))],[
       node("Title",[rt((840,110),(0,200))]+txt("ACCESS CODE",60)),
       inputfield("pwdInput",(0,40)),
       button("bPwdCancel","CANCEL",(360,110),(-200,-180)),
       button("bPwdOk","OK",(360,110),(200,-180),(0.18,0.72,0.33,1)),
   ]),
   node("CheatsWindow",[rt(**FULL)],[
       node("Title",[rt((800,110),(0,-100),(0.5,1))]+txt("DEBUG",64,(1,0.82,0.29,1))),
       button("bDebugClose",CLOSE,(110,110),(-80,-100),amin=(1,1),i18n=False),
       node("CheatsContent",[rt((860,1400),(0,-220),(0.5,1),(0.5,1),(0.5,1))],[
           # Hung from their top edge like the entry model, so entries added from code follow in step.
           button("bMaxDebugger","MEDIATION DEBUGGER",(800,110),(0,0),amin=(0.5,1),fsize=48,pivot=(0.5,1)),
           button("bChooseAB","CHOOSE A/B SAMPLE",(800,110),(0,-130),amin=(0.5,1),fsize=48,pivot=(0.5,1)),
       ]),
   ],active=False),
   node("AbInputWindow",[rt((900,600),(0,0)),img((0.12,0.13,0.18,1))],[
       # The French title runs long: a size smaller keeps it on one line.
       node("Title",[rt((840,110),(0,200))]+txt("CHOOSE A/B SAMPLE",52)),
       node("abDropdown",[rt((640,110),(0,40)),img((1,1,1,1)),{"type":"Dropdown","captionText":"~/Caption"}],
            [node("Caption",[rt(**FULL),{"type":"Text","text":"control","fontSize":52,"color":[0,0,0,1],"alignment":1,"raycastTarget":False}])]),
       node("Warning",[rt((840,80),(0,-60))]+txt("OK clears all progress and quits",40,(1,0.5,0.4,1))),
       button("bAbCancel","CANCEL",(360,110),(-200,-200)),
       button("bAbOk","OK",(360,110),(200,-200),(0.8,0.3,0.25,1)),
   ],active=False),
   node("CustomInputWindow",[rt((900,600),(0,0)),img((0.12,0.13,0.18,1))],[
       node("Title",[rt((840,110),(0,200))]+txt("ENTER A VALUE",60)),
       inputfield("customInput",(0,40)),
       button("bInputCancel","CANCEL",(360,110),(-200,-180)),
       button("bInputOk","OK",(360,110),(200,-180),(0.18,0.72,0.33,1)),
   ],active=False)],active=False)
W="Window/"
P=W+"ButtonsParent/PanelBts/"
def column(spacing, top=0, bottom=0):
    return {"type":"VerticalLayoutGroup","spacing":spacing,"paddingTop":top,"paddingBottom":bottom,"fitHeight":True}
settings=node("SettingsWindow",canvas(800)+[{"type":"SettingsWindow",
   "bClose":W+"Header/bClose","bCloseBlackBG":"BlackBG","bDataPrivacy":W+"ButtonsParent/bDataPrivacy","buttonsParent":W+"ButtonsParent",
   "panelBts":W+"ButtonsParent/PanelBts","soundEffectsParent":P+"SoundEffects",
   "bSoundEffect":P+"SoundEffects/bSoundEffect","sSoundEffect":P+"SoundEffects/sSoundEffect",
   "soundMusicParent":P+"SoundMusic","bSoundMusic":P+"SoundMusic/bSoundMusic",
   "sSoundMusic":P+"SoundMusic/sSoundMusic","bVibration":P+"bVibration",
   "bLang":P+"bLang","iLang":P+"bLang/FlagBox/Flag",
   "langsContent":W+"LangsContent","langSelectors":[W+"LangsContent/LangEN"],
   "tVersion":W+"bVersion/tVersion","bVersion":W+"bVersion","debugWindow":"DebugWindow"}],
 [node("BlackBG",[rt(**FULL),img((0,0,0,0.7)),{"type":"Button"}]),
  # Every level fits its height to what it shows, so a row the config hides leaves no band behind and the
  # window closes up around the rows that stay.
  node("Window",[rt((960,1400),(0,0)),img((0.12,0.13,0.18,0.97)),column(50,45,20)],[
     node("Header",[rt((960,130))],[
        node("Title",[rt((800,130),(0,0))]+txt("SETTINGS",80,(1,0.82,0.29,1))),
        button("bClose",CLOSE,(120,120),(400,0),i18n=False),
     ]),
     node("ButtonsParent",[rt((960,1100)),column(70)],[
        node("PanelBts",[rt((900,700)),img((0.08,0.09,0.12,1),False),column(40,30,30)],[
           # A switch or button that the config hides is its whole row: its label goes with it.
           node("bVibration",[rt((860,130)),img((0,0,0,0)),
                 {"type":"Toggle","graphic":"~/Box/Check","targetGraphic":"~/Box"}],
                [row_label("VIBRATION"),node("Box",[rt((150,90)),img((0.2,0.22,0.27,1),False)],
                   [node("Check",[rt((70,70)),img((1,1,1,1),False,"Tessarel/Sprites/Check")])])]),
           node("bLang",[rt((860,130)),img((0,0,0,0)),{"type":"Button","targetGraphic":"~/FlagBox"}],
                [row_label("LANGUAGE"),node("FlagBox",[rt((300,110),(155,0)),img((0.3,0.32,0.38,1),False)],
                   [node("Flag",[rt((120,80)),img((1,1,1,1),False,"Sprites/I18n/EN")])])]),
           row("SoundEffects","SOUND",[toggle("bSoundEffect",(0,0),True),slider("sSoundEffect",(245,0))]),
           row("SoundMusic","MUSIC",[toggle("bSoundMusic",(0,0),True),slider("sSoundMusic",(245,0))]),
        ]),
        button("bDataPrivacy","DATA PRIVACY",(820,120),(0,0),fsize=52),
     ]),
     node("LangsContent",[rt((900,1000),(0,0))],[
        node("LangEN",[rt((300,200),(0,300)),img((0.3,0.32,0.38,1)),{"type":"Button"},{"type":"LangSelector","bLang":"~","icon":"~/Icon"}],
             [node("Icon",[rt((180,120)),img((1,1,1,1),False,"Sprites/I18n/EN")])]),
     ],active=False),
     node("bVersion",[rt((800,90),(0,0)),img((0,0,0,0)),{"type":"Button"}],
          [node("tVersion",[rt(**FULL),{"type":"Text","text":"v","fontSize":40,"color":[0.7,0.72,0.78,1],"alignment":1,"raycastTarget":False}])]),
  ]),
  debug])
fix(settings)
RENAME={"BlackBG":"bCloseBlackBG","ButtonsParent":"buttonsParent","PanelBts":"panelBts","SoundEffects":"soundEffectsParent",
        "SoundMusic":"soundMusicParent","Flag":"iLang","LangsContent":"langsContent","DebugWindow":"debugWindow",
        "PwdPopup":"pwdPopup","CheatsWindow":"cheatsWindow","bDebugClose":"bClose","CheatsContent":"cheatsContent",
        "DebugButtonModel":"pfDebugButton","AbInputWindow":"abInputWindow","CustomInputWindow":"customInputWindow"}
def rename(n):
    n["name"]=RENAME.get(n["name"],n["name"])
    for c in n.get("components",[]):
        for k,v in list(c.items()):
            if isinstance(v,str) and k!="type" and k!="text" and "/" in v or (isinstance(v,str) and v in RENAME and k not in ("type","text")):
                if not v.startswith(("Tessarel/","Sprites/")):
                    c[k]="/".join(RENAME.get(p,p) for p in v.split("/"))
            if isinstance(v,list):
                c[k]=["/".join(RENAME.get(p,p) for p in x.split("/")) if isinstance(x,str) else x for x in v]
    for ch in n.get("children",[]): rename(ch)
rename(settings)
json.dump(settings,open(OUT + "/SettingsWindow.template.json","w"),indent=1)
