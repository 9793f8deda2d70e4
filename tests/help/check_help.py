#!/usr/bin/env python3
"""Reads the compiled help back with the distribution's CHM tools (chmls) and checks what the
program relies on: the pages of the contents in their order with their titles, the contents
page the viewer opens first, the context map that takes 10001 to the settings window's topic,
and that this topic names every control of the settings window.

Usage: check_help.py HELP_FILE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from release_check import finish  # noqa: E402

# The contents, top to bottom: page and title.
CONTENTS = [
    ("index.htm", "Что делает программа"),
    ("list.htm", "Список картинок и режимы"),
    ("timer.htm", "Таймер и порядок смены"),
    ("tray.htm", "Значок и его меню"),
    ("startup.htm", "Старт при загрузке Windows"),
    ("storage.htm", "Где хранятся список и настройки"),
    ("settings.htm", "Окно настроек"),
]
DEFAULT_PAGE = "index.htm"
CONTEXTS = {10001: "/settings.htm"}
# What the settings window shows of each control: the group boxes' and the check and radio
# buttons' captions, the buttons' captions, the tool buttons' hints, the labels of the timer.
SETTINGS_CONTROLS = [
    "Список фоновых изображений", "Рисунок", "Режим", "Путь к файлу",
    "Добавить рисунки", "Очистить список рисунков", "Удалить выделенные рисунки из списка",
    "Сделать текущий рисунок фоном", "Справка по программе", "Закрыть окно настроек",
    "Картинка", "Просмотр",
    "Таймер", "Менять фон каждые:", "час.", "мин.", "сек.", "Старт", "Стоп", "Применить",
    "Смена фонов по таймеру", "Последовательно по списку", "Произвольный выбор",
    "Двойной щелчок левой кнопкой на иконке", "Показать окно настроек", "Сменить фон",
    "Настройки", "Старт при загрузке Windows", "Менять фон при старте",
    # The list's menu.
    "Выделить все", "Снять выделение", "Установить режим", "В центре", "Размножить", "Растянуть",
    "Удалить", "Добавить...", "Удалить все", "Сделать текущий фоном",
]
# The pages and the contents are in the code page of the help's language, Russian.
ENCODING = "cp1251"
RUSSIAN = 0x419


def chmls(*args, cwd=None):
    result = subprocess.run(["chmls", *args], cwd=cwd, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"chmls {' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode(ENCODING)


def extract(help_file, name, folder):
    target = os.path.join(folder, os.path.basename(name))
    chmls("extract", help_file, name, target)
    with open(target, "rb") as f:
        return f.read().decode(ENCODING)


def text_of(page):
    text = re.sub(r"<[^>]*>", " ", page)
    return re.sub(r"\s+", " ", text)


def main():
    help_file = os.path.abspath(sys.argv[1])
    faults = []
    files = set(chmls("-n", "-p", "list", help_file).split())
    system = chmls("printsystem", help_file)
    if f"LCID from HHP file                : {RUSSIAN}" not in system:
        faults.append(f"the help's language is not {RUSSIAN:#x}")
    if not re.search(r"Default topic from \[options\]\s*:" + re.escape(DEFAULT_PAGE), system):
        faults.append(f"the contents do not open on {DEFAULT_PAGE}")
    topics = chmls("printtopics", help_file)
    titles = dict(re.findall(r"Tag name\s*:(.*?)\(\d+\)\s*\n\s*Tag value\s*:(.*?)\(\d+\)", topics))
    titles = {page: title for title, page in titles.items()}
    with tempfile.TemporaryDirectory() as folder:
        contents = extract(help_file, "/contents.hhc", folder)
        listed = re.findall(r'name="Name" value="([^"]*)">\s*<param name="Local" value="([^"]*)"', contents)
        if [(page, title) for title, page in listed] != CONTENTS:
            faults.append(f"the contents list {listed}")
        for page, title in CONTENTS:
            if "/" + page not in files:
                faults.append(f"{page} is not in the help")
            elif titles.get(page) != title:
                faults.append(f"{page} has the title {titles.get(page)!r}, not {title!r}")
        # chmls writes the two files beside the help file, named after it: a copy is read.
        copy = os.path.join(folder, "help.chm")
        shutil.copyfile(help_file, copy)
        chmls("extractalias", copy)
        base = os.path.join(folder, "help")
        with open(base + ".ali", encoding=ENCODING) as f:
            aliases = dict(line.strip().split("=", 1) for line in f if "=" in line)
        with open(base + ".h", encoding=ENCODING) as f:
            numbers = {m[0]: int(m[1]) for m in re.findall(r"#define\s+(\S+)\s+(\d+)", f.read())}
        context_map = {numbers[name]: page for name, page in aliases.items() if name in numbers}
        if context_map != CONTEXTS:
            faults.append(f"the context map is {context_map}, not {CONTEXTS}")
        settings = text_of(extract(help_file, "/settings.htm", folder))
        for control in SETTINGS_CONTROLS:
            if control not in settings:
                faults.append(f"the settings window's topic does not name «{control}»")
    finish(help_file, faults, f"{len(CONTENTS)} topics, context map {CONTEXTS}")


if __name__ == "__main__":
    main()
