#!/usr/bin/python3
# A bare WebKitGTK window for WebKitWebDriver to drive: the page fills it at
# exactly the asked size (no toolbar), its profile is a folder of its own (so
# the engine writes the page's console to stdout, which it does not for a
# private profile), the scripts given run before the page's own, and every
# window the page opens is named on stdout.
#   webkit_shell.py --automation --width=W --height=H --profile=DIR --log=FILE [--init=FILE]...
import argparse
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--automation", action="store_true")
    parser.add_argument("--width", type=int, required=True)
    parser.add_argument("--height", type=int, required=True)
    parser.add_argument("--profile", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--init", action="append", default=[])
    args, _ = parser.parse_known_args()

    # The engine's processes inherit this: their console lines land in the log.
    log = os.open(args.log, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
    os.dup2(log, 1)
    os.dup2(log, 2)
    sys.stdout = os.fdopen(1, "w", buffering=1)

    manager = WebKit2.WebsiteDataManager(
        base_data_directory=os.path.join(args.profile, "data"),
        base_cache_directory=os.path.join(args.profile, "cache"))
    context = WebKit2.WebContext.new_with_website_data_manager(manager)
    context.set_automation_allowed(args.automation)
    content = WebKit2.UserContentManager()
    for name in args.init:
        with open(name, encoding="utf-8") as f:
            content.add_script(WebKit2.UserScript(
                f.read(), WebKit2.UserContentInjectedFrames.TOP_FRAME,
                WebKit2.UserScriptInjectionTime.START, None, None))
    settings = WebKit2.Settings()
    settings.set_enable_write_console_messages_to_stdout(True)
    settings.set_enable_webgl(True)
    settings.set_enable_webaudio(True)
    # As on a phone: sound starts only from the player's gesture.
    settings.set_media_playback_requires_user_gesture(True)
    settings.set_javascript_can_open_windows_automatically(False)
    windows = []

    def show(view):
        window = Gtk.Window()
        window.set_default_size(args.width, args.height)
        window.set_resizable(True)
        window.add(view)
        window.connect("destroy", lambda w: windows.remove(w))
        view.connect("close", lambda v: window.destroy())
        window.show_all()
        windows.append(window)

    def opened(view, action):
        print(f"felbrook-shell: window {action.get_request().get_uri()}", flush=True)
        # A related view shares its opener's automation; it may not be set again.
        child = WebKit2.WebView(related_view=view, settings=settings, user_content_manager=content)
        child.connect("ready-to-show", lambda v: show(v))
        child.connect("create", opened)
        return child

    def new_view(*_):
        view = WebKit2.WebView(web_context=context, settings=settings, user_content_manager=content,
                               is_controlled_by_automation=args.automation)
        view.connect("create", opened)
        show(view)
        return view

    def automation(_, session):
        info = WebKit2.ApplicationInfo()
        info.set_name("felbrook-test-shell")
        info.set_version(1, 0, 0)
        session.set_application_info(info)
        session.connect("create-web-view", new_view)

    context.connect("automation-started", automation)
    if not args.automation:
        new_view()
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
