"""What the content checks share: finding files by their exact spelling, the
assets folder from the command line, and the closing report."""
import pathlib
import sys


def names_in(folder):
    """The names of what a folder holds, as spelled on disk; none for a missing folder."""
    return {p.name for p in folder.iterdir()} if folder.is_dir() else set()


def picture_in(folder, stem):
    """The file folder/stem.png or .jpg, spelled with exact case, or None."""
    names = names_in(folder)
    for ext in (".png", ".jpg"):
        if stem + ext in names and (folder / (stem + ext)).is_file():
            return folder / (stem + ext)
    return None


def assets_folder(argv):
    """The assets folder named on the command line, or None after printing the usage."""
    if len(argv) != 2:
        print(f"usage: {pathlib.Path(argv[0]).name} <assets folder>", file=sys.stderr)
        return None
    return pathlib.Path(argv[1])


def report(problems, what, ok_line):
    """Prints the problems found in `what`, or the ok line; the exit code."""
    if problems:
        print(f"{len(problems)} problem(s) in {what}:")
        for p in problems:
            print("  " + p)
        return 1
    print(ok_line)
    return 0
