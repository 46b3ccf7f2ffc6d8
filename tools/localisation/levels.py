"""The names the sample levels' objects show as tooltip titles."""

DICTIONARY = {
    # The bag a blown-up building leaves, whose caption is this key.
    "KITBAG": ("Kit bag", "Werkzeugbeutel", "Sac de matériel"),
}
