"""Adds to the first level its coins, question blocks, bricks, the invisible block and the items in them.

make_wuq1_1.py calls add() while it builds the level; the blocks take the place of tiles, so the tile grid
leaves their cells free. The coin blocks hold a popped coin; the level's coin count counts only the plain
coins (the blocks with contents are not counted).
"""

BLOCKS = "templates/blocks/"
ITEMS = "templates/items/"
COIN = "BlockCoin"

# Question blocks: (column, row, contents). Rows count up from the bottom; the ground is rows 0-1.
QUESTION_BLOCKS = [
    (10, 5, [COIN]), (18, 5, ["GrowItem"]), (27, 8, [COIN]), (45, 8, [COIN]), (56, 5, ["FireItem"]),
    (79, 10, ["StarItem"]), (82, 6, [COIN]), (110, 5, [COIN, COIN, COIN]), (111, 5, ["IceItem"]),
    (121, 5, ["CapeItem"]), (142, 8, ["TinyItem"]), (147, 5, [COIN]),
]
# Brick rows: (first column, last column, row). Bricks break under a big form and bump under a small one.
BRICK_ROWS = [
    (13, 16, 5), (24, 26, 8), (42, 44, 5), (77, 80, 6), (106, 108, 8), (120, 122, 9), (128, 131, 5),
    (138, 141, 8),
]
# Bricks with contents: (column, row) -> contents; they bump once and take the used look.
BRICK_CONTENTS = {(25, 8): ["OneUpItem"], (107, 8): [COIN] * 5}
# Hidden until a hit from below: (column, row, contents).
INVISIBLE_BLOCKS = [(38, 5, ["OneUpItem"])]

# Coin rows: (first column, last column, row, kind).
COIN_ROWS = [(32, 36, 6, "Coin"), (81, 86, 11, "Coin"), (13, 16, 7, "Coin"), (128, 131, 7, "Coin"),
             (96, 96, 7, "TenCoin")]
# The three green coins, in their stored order: (column, row).
GREEN_COINS = [(47, 9), (87, 3), (137, 8)]


def block_cells():
    """The cells the blocks take, for the tile grid to leave free."""
    cells = [(x, y) for x, y, _ in QUESTION_BLOCKS + INVISIBLE_BLOCKS]
    cells += [(x, y) for a, b, y in BRICK_ROWS for x in range(a, b + 1)]
    return cells


def _block(s, name, kind, parent, x, y, contents):
    overrides = {"QuestionBlock": {"spawnableItems": [ITEMS + c + ".json" for c in contents]}} if contents else None
    fields = {"template": BLOCKS + kind + ".json", "parent": parent, "position": [x + 0.5, y + 0.5]}
    if overrides:
        fields["overrides"] = overrides
    return s.add(name, **fields)


def add(s, level, question_blocks=None, brick_rows=None, invisible_blocks=None, coin_rows=None, green_coins=None):
    """Adds the blocks and coins under `level`; returns the green coins' ids in their stored order.
    Another level passes its own lists (empty for none); left out, each is this level's."""
    question_blocks = QUESTION_BLOCKS if question_blocks is None else question_blocks
    brick_rows = BRICK_ROWS if brick_rows is None else brick_rows
    invisible_blocks = INVISIBLE_BLOCKS if invisible_blocks is None else invisible_blocks
    coin_rows = COIN_ROWS if coin_rows is None else coin_rows
    green_coins = GREEN_COINS if green_coins is None else green_coins
    blocks = s.add("Blocks", parent=level)
    for i, (x, y, contents) in enumerate(question_blocks):
        _block(s, "QuestionBlock%d" % i, "QuestionBlock", blocks, x, y, contents)
    n = 0
    for a, b, y in brick_rows:
        for x in range(a, b + 1):
            _block(s, "Brick%d" % n, "Brick", blocks, x, y, BRICK_CONTENTS.get((x, y)))
            n += 1
    for i, (x, y, contents) in enumerate(invisible_blocks):
        _block(s, "InvisibleBlock%d" % i, "InvisibleBlock", blocks, x, y, contents)

    coins = s.add("Coins", parent=level)
    n = 0
    for a, b, y, kind in coin_rows:
        for x in range(a, b + 1):
            s.add("%s%d" % (kind, n), template=ITEMS + kind + ".json", parent=coins, position=[x + 0.5, y + 0.5])
            n += 1
    return [s.add("GreenCoin%d" % i, template=ITEMS + "GreenCoin.json", parent=coins, position=[x + 0.5, y + 0.5])
            for i, (x, y) in enumerate(green_coins)]
