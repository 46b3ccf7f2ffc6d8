"""Runs one of the project's scripts on a scratch tree of files written for the test."""
import os
import subprocess
import sys
import tempfile


def run_on(script, tree):
    """(exit code, standard output) of the Python script run on a folder holding tree, a map of
    relative paths to their texts."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as file:
                file.write(text)
        result = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        return result.returncode, result.stdout
