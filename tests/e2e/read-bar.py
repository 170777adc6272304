#!/usr/bin/python3
"""Reads the viewer's bar through the desktop accessibility bus, as a screen reader does, and
presses on it: an item, a menu's tab and an arrow. The viewer shows the demo bar and prints every
MenuItemClick on standard output, which goes to the file named as the first argument.

usage: read-bar.py VIEWER_OUTPUT
"""
import sys
import time

import pyatspi
from gi.repository import Atspi

TIMEOUT = 15
checks = 0


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(condition, message):
    global checks
    if not condition:
        fail(message)
    checks += 1


def wait_for(what, probe):
    """Asks `probe` again until it answers something, as long as TIMEOUT allows."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # an object that went away between two questions
            found = None
        if found:
            return found
        time.sleep(0.05)
    fail("waited in vain for " + what)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, role, name=None):
    """The first node under `node`, breadth first, of that role (and name)."""
    queue = [node]
    while queue:
        current = queue.pop(0)
        if current.getRole() == role and (name is None or current.name == name):
            return current
        queue.extend(children(current))
    return None


def describe(node, depth=0):
    states = node.getState()
    line = "  " * depth + node.getRoleName() + " '" + node.name + "'"
    for state, word in ((pyatspi.STATE_SELECTED, "selected"),
                        (pyatspi.STATE_FOCUSED, "focused")):
        if states.contains(state):
            line += " " + word
    if not states.contains(pyatspi.STATE_SHOWING):
        line += " offscreen"
    return "\n".join([line] + [describe(c, depth + 1) for c in children(node)])


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "%s offers no Press action, only %s" % (node.name, names))
    action.doAction(names.index("Press"))


def tabs_of(bar):
    return [(tab.name, tab.getState().contains(pyatspi.STATE_SELECTED)) for tab in children(bar)]


def main():
    output = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the viewer on the accessibility bus",
                   lambda: next((a for a in children(desktop) if a and a.name == "tavrel-view"),
                                None))
    # Nothing is kept between questions: what is read is what the bar says now.
    app.setCacheMask(Atspi.Cache.NONE)
    bar = wait_for("the bar", lambda: find(app, pyatspi.ROLE_PAGE_TAB_LIST))

    check(tabs_of(bar) == [("Mail", True), ("Calendar", False), ("Contacts", False),
                           ("Tools", False)],
          "the menus as page tabs, Mail open: %s" % tabs_of(bar))
    mail = children(bar)[0]
    items = children(mail)
    check([(i.name, i.getRole()) for i in items] ==
          [("Inbox", pyatspi.ROLE_PUSH_BUTTON), ("Sent", pyatspi.ROLE_PUSH_BUTTON),
           ("Drafts", pyatspi.ROLE_PUSH_BUTTON)],
          "Mail's items as push buttons: %s" % [(i.name, i.getRoleName()) for i in items])
    check(all(i.getState().contains(pyatspi.STATE_SHOWING) for i in items),
          "Mail's items are all on the screen")
    extents = items[1].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(extents.width == 44 and extents.height > 32, "Sent's extents: %s" % extents)
    print(describe(bar))

    press(items[1])
    wait_for("the viewer's line for Sent",
             lambda: "MenuItemClick MenuNumber=1 MenuItem=2" in open(output).read())
    status = wait_for("the status line", lambda: find(app, pyatspi.ROLE_LABEL))
    wait_for("the status line to name the click",
             lambda: status.name == "MenuItemClick: menu 1, item 2")

    press(children(bar)[3])
    wait_for("Tools to open", lambda: tabs_of(bar)[3] == ("Tools", True))
    check(tabs_of(bar)[0] == ("Mail", False), "Mail is no longer selected")
    tools = children(bar)[3]
    names = [c.name for c in children(tools)]
    check(names == ["Settings", "Plug-ins", "Notes", "Reports", "Archive", "Starred", "Export",
                    "Scroll down"], "Tools' items and its down arrow: %s" % names)
    check(not children(tools)[6].getState().contains(pyatspi.STATE_SHOWING),
          "Export is out of view")

    press(find(tools, pyatspi.ROLE_PUSH_BUTTON, "Scroll down"))
    wait_for("the up arrow after a scroll",
             lambda: find(tools, pyatspi.ROLE_PUSH_BUTTON, "Scroll up"))
    print(describe(tools))

    press(find(tools, pyatspi.ROLE_PUSH_BUTTON, "Export"))
    wait_for("the viewer's line for Export",
             lambda: "MenuItemClick MenuNumber=4 MenuItem=7" in open(output).read())
    check(open(output).read().count("MenuItemClick") == 2, "two clicks in all")
    print("screen reader: %d checks passed" % checks)


main()
