#!/usr/bin/python3
"""Reads the windows of one program over the AT-SPI accessibility bus as a screen reader does
while a teacher works: it follows every event the program sends (a window shown or hidden, the
focus moved, a text changed) and reads the object it names and everything below it, and between
events it reads the program's whole tree again and again.

    ekran_okuyucu.py <process id>
    ekran_okuyucu.py <process id> --bas <name>

Prints "hazir" once the program is on the bus, then one line per finished reading of its whole
tree: "okundu <n>" followed by the names of its open windows, separated by "|". Runs until it is
killed or the program that started it ends. Objects that go away while they are read are
skipped: a tree changes under its reader.

With --bas it presses the first object of that name instead, through its first action, as a
reader or an automation tool can press a button of any window, one behind a modal box too;
it prints "basildi" and ends, or "yok" when no object has that name.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

DERINLIK = 25  # levels read below an object; the program's windows are far shallower
ARALIK_MS = 50  # the whole tree is read again at least this often


def oku(nesne, derinlik=0):
    """Reads one object and everything below it, child by child as a reader walks a window: the
    number of children is taken once, and each child is read whole before the next is asked
    for, so the tree has time to change between the two."""
    if nesne is None or derinlik > DERINLIK:
        return
    try:
        nesne.name
        nesne.getRole()
        nesne.getState().getStates()
        nesne.getIndexInParent()
        nesne.getAttributes()
        # Not every object has a place on the screen or a text; one that has none is read on.
        try:
            nesne.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            pass
        try:
            nesne.queryText().getText(0, -1)
        except Exception:
            pass
        for i in range(nesne.childCount):
            oku(nesne.getChildAtIndex(i), derinlik + 1)
    except Exception:  # gone while it was read, or never was what its event said
        return


def yaz(*parcalar):
    try:
        print(*parcalar, flush=True)
    except BrokenPipeError:
        os._exit(0)  # the program that reads these lines has ended


def programi_bul(pid):
    for uygulama in pyatspi.Registry.getDesktop(0):
        try:
            if uygulama is not None and uygulama.get_process_id() == pid:
                return uygulama
        except GLib.Error:
            pass
    return None


def bul(nesne, ad, derinlik=0):
    if nesne is None or derinlik > DERINLIK:
        return None
    try:
        if nesne.name == ad:
            return nesne
        for i in range(nesne.childCount):
            bulunan = bul(nesne.getChildAtIndex(i), ad, derinlik + 1)
            if bulunan is not None:
                return bulunan
    except Exception:
        pass
    return None


def bas(pid, ad):
    # The registry's list of programs follows the bus only while GLib's loop turns.
    baglam = GLib.MainContext.default()
    dugme = None
    for _ in range(400):  # 20 s
        program = programi_bul(pid)
        dugme = bul(program, ad) if program is not None else None
        if dugme is not None:
            break
        baglam.iteration(False)
        time.sleep(0.05)
    if dugme is None:
        yaz("yok")
        return
    dugme.queryAction().doAction(0)
    yaz("basildi")


def main():
    pid = int(sys.argv[1])
    if len(sys.argv) == 4 and sys.argv[2] == "--bas":
        bas(pid, sys.argv[3])
        return
    durum = {"program": None, "sayi": 0, "bekleyen": False}

    def tum_agac():
        # The whole tree, from the program down: each window and everything in it.
        durum["bekleyen"] = False
        program = durum["program"]
        if program is None:
            program = durum["program"] = programi_bul(pid)
            if program is None:
                return False
            yaz("hazir")
        adlar = []
        try:
            for i in range(program.childCount):
                pencere = program.getChildAtIndex(i)
                if pencere is not None:
                    adlar.append(pencere.name)
                    oku(pencere)
        except Exception:
            pass
        durum["sayi"] += 1
        yaz("okundu", durum["sayi"], "|".join(adlar))
        return False

    ebeveyn = os.getppid()

    def tum_agaci_oku():
        if os.getppid() != ebeveyn:
            os._exit(0)  # the program that started this one is gone, crashed or not
        if not durum["bekleyen"]:
            durum["bekleyen"] = True
            GLib.idle_add(tum_agac)
        return True

    def olay(o):
        # The object an event names is read at once, as it would be announced; the whole tree
        # follows once the events that came with it are read.
        oku(o.source)
        tum_agaci_oku()

    pyatspi.Registry.registerEventListener(olay, "object", "window", "focus")
    GLib.timeout_add(ARALIK_MS, tum_agaci_oku)
    pyatspi.Registry.start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
