"""The sight range the client keeps: a creature 10 cells or more from the
player on either axis leaves the client's registry by itself, and the server
shows it again when the player comes back near it (as a game server does on
every step). The world calls resight after each change of the player's cell.
"""

LEAVE = 10   # the client drops a creature this far away
SHOW = 9     # and is shown it again within this


def resight(world):
    """The sight records (572) of the creatures the client dropped that are near again."""
    px, py = world.player
    sends = []
    for c in list(world.creatures.values()):
        far = max(abs(c.x - px), abs(c.y - py))
        if far >= LEAVE:
            c.dropped = True
        elif getattr(c, "dropped", False) and far <= SHOW and c.alive:
            c.dropped = False
            sends.append(world._sight(c))
    return sends
