"""The tile rows of a level's Tilemap, drawn from the level's bottom up."""


class TileGrid:
    def __init__(self, width, height, fill=" "):
        self.width, self.height = width, height
        self.cells = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        """Sets the cell at column x, y rows above the bottom; cells off the grid are left out."""
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[self.height - 1 - y][x] = c

    def rows(self):
        """The rows as the Tilemap takes them, top row first."""
        return ["".join(r) for r in self.cells]
