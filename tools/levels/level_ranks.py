"""Each level's timer and rank scale, set on its level manager.

The scale is the score a run ends with: a green coin is worth 4000, so S asks for all three and more, A for
two and a good share of the rest, and a straight run to the goal that takes little on the way earns D or C.
The timer leaves a careful player about three times what a quick run to the end takes.
"""

# scene: (starting time, scores for S, A, B, C, D)
LEVELS = {
    "WUQ1-1": (200, (14000, 10000, 6000, 4000, 2000)),
    "HowWillPimboEscapeThisMaze": (300, (14000, 10000, 6000, 4000, 2000)),
    "PimboWinMaze": (300, (16000, 12000, 8000, 5000, 2500)),
    "TinyGrubbinMaze": (300, (16000, 12000, 8000, 5000, 2500)),
    "TheGreatPyramidofGrubbin": (180, (14000, 10000, 6000, 4000, 2000)),  # the bosses have their own waits
    "TheWorldofSpikes": (200, (13000, 9000, 5000, 2000, 500)),  # few coins on the straight way
    "CoinDoorsMaze": (200, (15000, 11000, 7000, 4000, 2000)),
}


def extend(scene, name):
    """Sets the timer and rank scale of the named level's manager in a scene dict ({"objects": [...]})."""
    if name not in LEVELS:
        return scene
    time, scores = LEVELS[name]
    for obj in scene["objects"]:
        for c in obj.get("components", []):
            if c["type"] == "GameManager":
                fields = c["fields"]
                fields["startingTime"] = time
                for rank, score in zip("SABCD", scores):
                    fields["scoreFor%sRank" % rank] = score
    return scene
