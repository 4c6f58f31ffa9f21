#!/usr/bin/python3
"""Makes all of Frostmarrow's content under assets/.

Every module gen_*.py in this folder has a generate(assets) function; they run in
name order. Output is deterministic: the same bytes on every run.
"""
import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


def main(argv):
    assets = pathlib.Path(argv[1]) if len(argv) > 1 else HERE.parent.parent / "assets"
    only = set(argv[2:])
    sys.path.insert(0, str(HERE))
    for path in sorted(HERE.glob("gen_*.py")):
        name = path.stem
        if only and name not in only:
            continue
        print(f"[{name}]", flush=True)
        importlib.import_module(name).generate(assets)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
