"""The program's boot lists, read from screens/boot_lists.h, so that the content checks
check exactly what the boot loader loads and keep no copy of their own.

texture_lists(): {folder with '/' and no trailing slash: [names in boot order]} of every
texture list; sounds(): the sound file names.
"""
import pathlib
import re

HEADER = pathlib.Path(__file__).resolve().parents[2] / "screens" / "boot_lists.h"

# One list entry: {"folder\\", "names" "more names"}; adjacent string literals are joined.
_ENTRY = re.compile(r'\{\s*"((?:[^"\\]|\\.)*)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}')
_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
_TEXTURE_LISTS = ("splash_cursor_textures", "splash_textures", "logo_textures", "cursor_textures",
                  "loading_textures", "main_textures", "sprite_textures")


def _text():
    return HEADER.read_text()


def _definition(text, name):
    m = re.search(r"\b" + name + r"\b(?:\[\])?\s*=\s*", text)
    if not m:
        raise ValueError(f"{HEADER}: no list {name}")
    end = text.index(";", m.end())
    return text[m.end():end]


def words(s):
    return [w for w in re.split(r"[,\s]+", s) if w]


def texture_lists():
    text = _text()
    lists = {}
    for name in _TEXTURE_LISTS:
        for folder, names in _ENTRY.findall(_definition(text, name)):
            key = folder.replace("\\\\", "/").rstrip("/")
            joined = "".join(_STRING.findall(names))
            for w in words(joined):
                if w not in lists.setdefault(key, []):
                    lists[key].append(w)
    return lists


def sounds():
    return _STRING.findall(_definition(_text(), "boot_sounds"))
