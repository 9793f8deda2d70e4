#!/usr/bin/env python3
"""Writes the seed corpus of each harness in fuzz/corpus/<name>/ from the test pictures of
tests/support/pictures/make_test_pictures.py: a few valid files of each kind and the damaged
ones; of the pictures of much work, the smallest (the others, of tens to hundreds of kilobytes,
would make every input the fuzzer tries as long). Files already there (inputs that
once crashed a harness) are kept."""
import os
import shutil
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "support", "pictures"))
import make_test_pictures  # noqa: E402

CORPUS = {
    "bmp": ["rgb24.bmp", "topdown24.bmp", "rgb32.bmp", "pal8.bmp", "mono1.bmp", "rle8.bmp", "core8.bmp",
            "bitfields565.bmp", "truncated.bmp", "text.bmp", "real.gif"],
    "icon": ["two-sizes.ico", "big48.ico", "cursor.ico", "text.ico"],
    "emf": ["picture.emf", "text.emf", "zero-record.emf", "size9-record.emf", "pen-handle.emf", "text-offset.emf",
            "polyline-count.emf", "inverted-frame.emf", "overflow-frame.emf", "huge-ellipse.emf", "dashed-lines.emf"],
    "wmf": ["picture.wmf", "plain.wmf", "badsum.wmf", "select-object.wmf", "delete-object.wmf", "huge-ellipse.wmf",
            "short-record.wmf"],
    "sniff": ["picture.emf", "picture.wmf", "rgb24.bmp", "two-sizes.ico", "photo.jpg", "text.emf"],
    "jpeg": ["photo.jpg", "gray.jpg", "cmyk.jpg", "truncated.jpg", "nodqt.jpg", "text.jpg", "small-progressive.jpg",
             "huge-progressive.jpg", "huge-baseline.jpg", "cmyk-black-unmarked.jpg", "scans-501.jpg"],
}


def main():
    with tempfile.TemporaryDirectory() as pictures:
        make_test_pictures.main(pictures)
        for harness, names in CORPUS.items():
            target = os.path.join(here, "corpus", harness)
            os.makedirs(target, exist_ok=True)
            for name in names:
                shutil.copy(os.path.join(pictures, name), os.path.join(target, name))
    # Names with and without extensions, for the extension rules.
    for index, name in enumerate(("C:\\Pictures\\sea.JPG", "C:\\a.b\\name", "archive.tar.jpeg", "name.", "sky.Emf")):
        with open(os.path.join(here, "corpus", "sniff", "name-%d" % index), "wb") as f:
            f.write(name.encode("cp1251"))


if __name__ == "__main__":
    main()
