"""The sight range the client keeps: a creature 10 cells or more from the
player on either axis leaves the client's registry by itself, and the server
shows it again when the player comes back near it (as a game server does on
every step). The world calls resight after each change of the player's cell.
"""

LEAVE = 10   # the client drops a creature this far away
SHOW = 9     # and is shown it again within this


def appear(world, c):
    """The sight record of a creature that appears (a respawn or a step into
    sight): none while it stands where the client would drop it at once, as a
    game server shows only what is in the player's sight; resight shows it
    when the player comes near."""
    px, py = world.player
    if max(abs(c.x - px), abs(c.y - py)) >= LEAVE:
        c.dropped = True
        return []
    c.dropped = False
    return [world._sight(c)]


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
