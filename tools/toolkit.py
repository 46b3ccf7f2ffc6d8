"""What the sample-data tools share: the folder they write below, running the programs they
draw and encode with, and writing their output files."""
import argparse
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# ImageMagick stamps PNG files with the time of the run; without these chunks a run repeats the
# committed bytes.
PNG_WITHOUT_DATES = ("-define", "png:exclude-chunks=date,time")


def fail(message):
    """Stops the tool with its name in front of the message."""
    sys.exit("%s: %s" % (pathlib.Path(sys.argv[0]).stem, message))


def run(*args, stdin=None):
    """Runs a program and returns what it printed (stdout, stderr as bytes); stops the tool with
    a clear message when the program is missing or fails."""
    try:
        done = subprocess.run(args, input=stdin, capture_output=True)
    except FileNotFoundError:
        fail("%s is not installed; scripts/install-deps installs it" % args[0])
    if done.returncode != 0:
        fail("%s failed with exit status %d: %s"
             % (args[0], done.returncode, done.stderr.decode(errors="replace").strip()))
    return done


def convert(*args):
    """ImageMagick's convert, writing PNG files without time stamps."""
    return run("convert", *PNG_WITHOUT_DATES, *args)


def folder(path):
    """The folder, created when missing."""
    path.mkdir(parents=True, exist_ok=True)
    return path


def write_bytes(path, data):
    folder(path.parent)
    path.write_bytes(data)


def write_text(path, text, encoding="utf-8", newline="\n"):
    """Writes text whose lines end in '\\n' with the given line ends."""
    folder(path.parent)
    with open(path, "w", encoding=encoding, newline=newline) as out:
        out.write(text)


def main(generate, description):
    """Runs a tool: generate(root) writes its files below root, the source tree unless
    --output-root names another folder."""
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output-root", type=pathlib.Path, default=ROOT, metavar="DIR",
                        help="write below DIR instead of the source tree, e.g. to compare a run "
                             "with the committed files")
    generate(parser.parse_args().output_root)
