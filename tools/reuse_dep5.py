#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes REUSE.toml's annotations as a .reuse/dep5, for reuse before 3.

reuse 3 reads REUSE.toml; the reuse 1.1 of Debian 12 reads only
.reuse/dep5, and reuse 5 warns where that file exists. The tree keeps
REUSE.toml, and its check writes this file into a copy of the tree when the
reuse that runs it is older. A glob's star matches any characters in a dep5
path, slashes too, so every REUSE.toml path says here what it says there.

    reuse_dep5.py TREE
"""

import pathlib
import sys
import tomllib


def main():
    tree = pathlib.Path(sys.argv[1])
    annotations = tomllib.loads((tree / "REUSE.toml").read_text())["annotations"]
    paragraphs = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                  "Upstream-Name: Primzahlsuche\n"]
    for annotation in annotations:
        paths = annotation["path"]
        paths = [paths] if isinstance(paths, str) else paths
        paragraphs.append(f"Files: {' '.join(paths)}\n"
                          f"Copyright: {annotation['SPDX-FileCopyrightText']}\n"
                          f"License: {annotation['SPDX-License-Identifier']}\n")
    (tree / ".reuse").mkdir(exist_ok=True)
    (tree / ".reuse" / "dep5").write_text("\n".join(paragraphs))


if __name__ == "__main__":
    main()
