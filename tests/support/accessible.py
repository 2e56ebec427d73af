"""The game's accessibility tree as a screen reader walks it."""

import pyatspi

from checks import ALPHABET


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def shown_named(application, name, role=None):
    for node in descendants(application):
        if node.name == name and (role is None or node.getRole() == role) and showing(node):
            return node
    return None


def keys(application):
    """The on-screen keyboard's buttons by their letter, once all can be pressed."""
    found = {}
    for node in descendants(application):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and len(node.name) == 1 and node.name in ALPHABET:
            if showing(node) and enabled(node):
                found[node.name] = node
    return found if len(found) == len(ALPHABET) else None
