# SPDX-License-Identifier: MIT
"""The main job done with the keyboard alone, checked through the accessibility tree.

Started by keyboard_session.sh on a private session bus and X display. The program runs with its
accessibility bridge on; keys reach it as a keyboard's would (xdotool), and everything checked is
read from the tree a screen reader reads (AT-SPI): the focused control, names, descriptions, the
PromptLine's text and the announcements of its new texts.

Exit status 0 when every check holds, 1 on a failure, 77 when the accessibility bus cannot start.
"""

import os
import subprocess
import sys
import time

SKIP = 77

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:  # the client library is missing: nothing can be read
    print(f"SKIP: no AT-SPI client ({error})")
    sys.exit(SKIP)

failures = []
announcements = []  # one entry for each announcement of the PromptLine (the event carries no text)


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(find, what, timeout=15.0):
    """Polls `find` until it returns something true; fails the run when time runs out."""
    end = time.time() + timeout
    while time.time() < end:
        pump_events()
        try:
            found = find()
        except Exception:  # objects come and go while windows open and close
            found = None
        if found:
            return found
        time.sleep(0.1)
    print(f"FAIL timed out waiting for {what}", flush=True)
    failures.append(f"waiting for {what}")
    finish()


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)
        time.sleep(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    time.sleep(0.2)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def has(node, state):
    return node.getState().contains(state)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Quorvanta":
            return app
    return None


def focused(app):
    for node in walk(app):
        if has(node, pyatspi.STATE_FOCUSED) and node.getRoleName() not in ("frame", "dialog", "window"):
            return node
    return None


def named(app, name, role=None):
    for node in walk(app):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def window_titled(app, title):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == title and has(window, pyatspi.STATE_SHOWING):
            return window
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def unnamed_focusable(window):
    """Every control a user can reach that a screen reader would have no name for."""
    return [f"{node.getRoleName()} in {window.name!r}" for node in walk(window)
            if has(node, pyatspi.STATE_FOCUSABLE) and has(node, pyatspi.STATE_SHOWING) and not node.name.strip()]


def focus_chain(app, window, limit=40):
    """The names the focus visits when Tab is pressed round the window."""
    names = []
    for _ in range(limit):
        keys("Tab")
        node = wait_for(lambda: focused(app), "a focused control")
        names.append(node.name)
        if len(names) > 1 and names[-1] == names[0]:
            break
    return names


def tab_to(app, name, limit=40):
    for _ in range(limit):
        node = focused(app)
        if node is not None and node.name == name:
            return node
        keys("Tab")
        pump_events()
    check(False, f"Tab reaches {name!r}")
    finish()


def on_description(event):
    if event.source is not None and event.source.name == "Message":
        announcements.append(event.type)


program = None


def finish():
    if program is not None and program.poll() is None:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    print(f"{len(failures)} failed" if failures else "all checks passed", flush=True)
    sys.exit(1 if failures else 0)


def start_program(path):
    global program
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([path], env=environment)
    end = time.time() + 20
    while time.time() < end:
        try:
            app = find_app()
        except Exception as error:  # the registry did not answer: no bus to work on
            print(f"SKIP: the accessibility bus does not answer ({error})")
            program.kill()
            sys.exit(SKIP)
        if app is not None and app.childCount > 0:
            return app
        time.sleep(0.2)
    print("SKIP: the program never appeared on the accessibility bus")
    program.kill()
    sys.exit(SKIP)


def focus_main_window():
    window_id = subprocess.run(["xdotool", "search", "--sync", "--name", "^Quorvanta$"], capture_output=True,
                               text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)


def plot_and_find_zero(app):
    tab_to(app, "F1(x)")
    type_text("x^2/4-1")
    keys("Return")
    graph = named(app, "Graph")
    wait_for(lambda: "F1 x^2/4-1" in graph.description, "the graph's description naming F1")
    check(graph.description.startswith("Rectangular graph, x from "), f"graph description: {graph.description!r}")

    announcements.clear()
    keys("alt+c", "r", "z")
    wait_for(lambda: has(graph, pyatspi.STATE_FOCUSED), "the graph taking the focus when the tool starts")
    message = named(app, "Message", "text")
    wait_for(lambda: text_of(message).startswith("Enter Function Number"), "the function number question")
    wait_for(lambda: message.description == text_of(message), "the question announced")
    before = len(announcements)
    type_text("1")
    wait_for(lambda: text_of(message).endswith(">: 1"), "the typed answer shown")
    time.sleep(0.5)
    pump_events()
    check(len(announcements) == before, "the typed answer shown but not announced")
    keys("Return")
    wait_for(lambda: text_of(message).startswith("Left Bound"), "the left bound question")
    type_text("0")
    keys("Return")
    wait_for(lambda: text_of(message).startswith("Right Bound"), "the right bound question")
    type_text("5")
    keys("Return")
    wait_for(lambda: text_of(message).startswith("Zero at: X = 2"), "the zero at x = 2")
    wait_for(lambda: message.description == text_of(message), "the result announced")
    time.sleep(0.5)
    pump_events()
    # The question, each bound's first position and the bound picked, and the result: no more.
    check(3 <= len(announcements) <= 7, f"a few announcements, not one per key ({len(announcements)})")


def escape_cancels_a_tool(app):
    message = named(app, "Message", "text")
    keys("alt+c", "d")
    wait_for(lambda: text_of(message).startswith("Enter Function Number"), "the dY/dX question")
    keys("Tab")  # away from the graph, onto the PromptLine
    keys("Escape")
    wait_for(lambda: text_of(message) == "" and named(app, "Plot", "push button").getState().contains(
        pyatspi.STATE_ENABLED), "Esc from the PromptLine cancelling the tool")


def function_settings(app):
    tab_to(app, "Settings of F1")
    keys("space")
    dialog = wait_for(lambda: window_titled(app, "F1(x)="), "the function settings dialog")
    wait_for(lambda: focused(app) is not None and focused(app).name != "Settings of F1",
             "the focus inside the function settings dialog")
    check(not unnamed_focusable(dialog), f"function settings: every control named {unnamed_focusable(dialog)!r}")
    chain = focus_chain(app, dialog)
    for name in ("Domain minimum", "Domain maximum", "Restricted", "Line color", "Line width"):
        check(name in chain, f"Tab reaches {name!r} in the function settings ({chain!r})")
    keys("Escape")
    wait_for(lambda: window_titled(app, "F1(x)=") is None, "the function settings closing on Esc")


def grid_settings(app):
    keys("alt+v", "s")
    dialog = wait_for(lambda: window_titled(app, "Grid Settings"), "the grid settings dialog")
    wait_for(lambda: focused(app) is not None and focused(app).name == "Major unit, X axis",
             "the focus on the first unit box")
    check(not unnamed_focusable(dialog), f"grid settings: every control named {unnamed_focusable(dialog)!r}")
    names = [node.name for node in walk(dialog) if node.getRoleName() == "text"]
    check(names == ["Major unit, X axis", "Minor unit, X axis", "Major unit, Y axis", "Minor unit, Y axis"],
          f"grid unit boxes named by unit and axis: {names!r}")
    keys("Escape")
    wait_for(lambda: window_titled(app, "Grid Settings") is None, "the grid settings closing on Esc")


def help_window(app):
    keys("F1")
    window = wait_for(lambda: window_titled(app, "Help"), "the help window")
    page = wait_for(lambda: named(window, "Help page"), "the help page")
    wait_for(lambda: has(page, pyatspi.STATE_FOCUSED), "the help page taking the focus")
    check("root(n,x)" in page.description and "2*pi*sin(x)" in page.description,
          "the help page's text readable as its description")
    scroll = named(window, "Help page position")
    value = scroll.queryValue()
    keys("End")
    wait_for(lambda: value.currentValue == value.maximumValue, "End scrolling to the bottom of the page")
    keys("Page_Up")
    wait_for(lambda: value.currentValue == value.maximumValue - 337, "Page Up scrolling a page back")
    check(not unnamed_focusable(window), f"help: every control named {unnamed_focusable(window)!r}")
    keys("Escape")
    wait_for(lambda: window_titled(app, "Help") is None, "the help window closing on Esc")


def main():
    app = start_program(sys.argv[1])
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    focus_main_window()
    main_window = wait_for(lambda: window_titled(app, "Quorvanta"), "the main window")
    wait_for(lambda: focused(app), "a focused control in the main window")
    check(not unnamed_focusable(main_window), f"main window: every control named {unnamed_focusable(main_window)!r}")
    plot_and_find_zero(app)
    escape_cancels_a_tool(app)
    function_settings(app)
    grid_settings(app)
    help_window(app)
    finish()


if __name__ == "__main__":
    main()
