"""The fourteen tutorial pages, data/help/*.s: "MODE IMAGE HEIGHT" then the body in < >.

Modes: 1 = a continue button closes the page, 2 = it goes on to the next page of the list,
0 = no continue button (the game closes the page when the player has done what it asks).
Pages that the game never closes by itself have mode 1 or 2, so none can trap the player;
a mode-2 page is always followed by the page it leads to. Images name the pointers of the
in-game layout (see gen_layouts.py for what each arrow points at); a page about something
lying wherever it fell (a raider, a present, a bonus) names "no_arrow", an image of no size.
"""

HEIGHT = 0.034

PAGES = [
    ("1_intro", 2, "arrow2",
     "Welcome to Frostmarrow! Gremlins, gnomes and trolls want to steal our presents. "
     "Build snowball towers along their road, and your elf will carry every dropped present back home."),
    ("2_tower", 0, "arrow0",
     "Click the tower button down here to build your first snowball tower."),
    ("3_settower_one", 0, "arrow2",
     "Now click the snowy road where the ghost turns white: a tower needs free snow on its spot and all "
     "around it. Raiders walk around towers, so build where they must pass."),
    ("4_elf_complete", 1, "arrow0",
     "Well done, the tower is ready! Build two more on the road before the raiders arrive."),
    ("5_monsters", 1, "arrow5",
     "Three towers stand guard. Here they come! This counter shows the wave. "
     "Stop every raider that runs off with a present."),
    ("6_present", 1, "no_arrow",
     "A raider dropped a present! Click it, and your elf will fetch it and bring it home."),
    ("7_present_set", 2, "arrow4",
     "The present is safe at home. Bring enough presents home to win the map: this counter shows how many."),
    ("8_money", 1, "arrow1",
     "Every raider you stop pays you. Your money is shown here. Spend it on more towers!"),
    ("9_bonus", 1, "no_arrow",
     "That raider left a bonus behind. Click it, and your elf will bring it home for you."),
    ("10_settower_two", 1, "arrow7",
     "Click one of your towers to select it. These buttons show its upgrades: each one gives the tower new powers."),
    ("12_firstmonster", 1, "no_arrow",
     "The first raider is here! Click a raider, and your towers will aim at it first."),
    ("13_bonus_set", 1, "arrow3",
     "The bonus is yours. Click its button here when things get tough."),
    ("11_snowman", 2, "arrow8",
     "The last night! The raiders come for the great pile of presents. "
     "Keep at least one present in the pile until the last wave is over."),
    ("14_snowman2", 1, "arrow6",
     "The snowman is on your side. When he sleeps, click him: he wakes up and throws snowballs for a while, "
     "then he needs a rest."),
]


def generate(assets):
    folder = assets / "data" / "help"
    folder.mkdir(parents=True, exist_ok=True)
    for name, mode, image, body in PAGES:
        assert len(body) <= 255 and ">" not in body, name
        (folder / (name + ".s")).write_text(f"{mode} {image} {HEIGHT}\n<{body}>\n", encoding="ascii", newline="\n")
