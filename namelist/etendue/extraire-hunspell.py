#!/usr/bin/env python3
"""Extracts the first names of the French Hunspell dictionary.

The Dicollecte dictionary (Debian packages hunspell-fr-classical,
hunspell-fr-comprehensive, hunspell-fr-revised) gives every stem a
morphological description; first names carry the field "po:prn" (part of
speech: prénom), next to "is:mas", "is:fem" or "is:epi" for the gender:

    Adélaïde/L'D'Q' po:prn is:fem is:inv

The flags after "/" only allow the elided articles (l', d', qu'), so the stem
is the first name itself. This script writes those stems, one a line, UTF-8,
sorted by code point, after a few comment lines ("#") naming the source.
Nothing is filtered here: compound names, ligatures and foreign letters stay;
construire-liste.py decides what the list can hold.

    python3 extraire-hunspell.py [--dic /usr/share/hunspell/fr.dic] \
        [--sortie hunspell-prenoms.txt]

Standard library only. The classical and comprehensive variants hold the same
2832 first names, the revised one 2831 (it lacks "Quichotte").
"""

import argparse
import os
import re
import subprocess
import sys

DIC_DEFAUT = "/usr/share/hunspell/fr.dic"
PAQUETS = ("hunspell-fr-classical", "hunspell-fr-comprehensive", "hunspell-fr-revised")


def encodage_aff(chemin_dic):
    """The "SET" encoding of the .aff beside the .dic (UTF-8 when absent)."""
    aff = os.path.splitext(chemin_dic)[0] + ".aff"
    try:
        with open(aff, "rb") as f:
            for ligne in f:
                m = re.match(rb"\s*SET\s+(\S+)", ligne)
                if m:
                    return m.group(1).decode("ascii")
    except OSError:
        pass
    return "UTF-8"


def alias_morphologiques(chemin_dic, encodage):
    """The "AM" aliases of the .aff (number -> description), if it uses any."""
    aff = os.path.splitext(chemin_dic)[0] + ".aff"
    alias = []
    try:
        with open(aff, encoding=encodage, errors="replace") as f:
            for ligne in f:
                m = re.match(r"AM\s+(.*)$", ligne.rstrip("\n"))
                if m and not re.fullmatch(r"\d+", m.group(1).strip()):
                    alias.append(m.group(1))
    except OSError:
        pass
    return alias


def radical_et_champs(ligne, alias):
    """Splits a .dic line into its stem and its morphological fields."""
    # The stem ends at the first unescaped "/" (flags) or at the first blank
    # or tab before the fields.
    radical = []
    i = 0
    while i < len(ligne):
        c = ligne[i]
        if c == "\\" and i + 1 < len(ligne) and ligne[i + 1] == "/":
            radical.append("/")
            i += 2
            continue
        if c in "/ \t":
            break
        radical.append(c)
        i += 1
    reste = ligne[i:]
    if reste.startswith("/"):
        fin = re.search(r"[ \t]", reste)
        reste = reste[fin.start():] if fin else ""
    champs = reste.split()
    if len(champs) == 1 and champs[0].isdigit() and alias:
        n = int(champs[0])
        if 1 <= n <= len(alias):
            champs = alias[n - 1].split()
    return "".join(radical), champs


def version_paquet():
    """The installed dictionary package and its version, when dpkg knows it."""
    for p in PAQUETS:
        try:
            r = subprocess.run(["dpkg-query", "-W", "-f=${Status} ${Version}", p],
                               capture_output=True, text=True, check=False)
        except OSError:
            return None
        if r.returncode == 0 and r.stdout.startswith("install ok installed"):
            return p + " " + r.stdout.split()[-1]
    return None


def extrait(chemin_dic):
    encodage = encodage_aff(chemin_dic)
    alias = alias_morphologiques(chemin_dic, encodage)
    prenoms = set()
    with open(chemin_dic, encoding=encodage) as f:
        premiere = True
        for ligne in f:
            ligne = ligne.rstrip("\r\n")
            if premiere:
                premiere = False
                if ligne.strip().isdigit():  # the entry count
                    continue
            if not ligne or ligne.startswith("#"):
                continue
            radical, champs = radical_et_champs(ligne, alias)
            if radical and "po:prn" in champs:
                prenoms.add(radical)
    return sorted(prenoms)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--dic", default=DIC_DEFAUT, help="the .dic file (default %(default)s)")
    p.add_argument("--sortie", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                    "hunspell-prenoms.txt"),
                   help="the extraction file to write (default: beside this script)")
    a = p.parse_args()
    if not os.path.isfile(a.dic):
        sys.exit(f"{a.dic} introuvable : installer hunspell-fr-classical "
                 f"(apt-get install hunspell-fr-classical) ou donner --dic.")
    prenoms = extrait(a.dic)
    if not prenoms:
        sys.exit(f"{a.dic} : aucun prénom (champ po:prn) trouvé.")
    paquet = version_paquet()
    temporaire = a.sortie + ".tmp"
    with open(temporaire, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Prénoms (champ po:prn) du dictionnaire Hunspell français de Dicollecte,\n")
        f.write(f"# extraits de {a.dic}" + (f" ({paquet})" if paquet else "") + ".\n")
        f.write("# Licence MPL-2.0 : voir LICENCE-MPL-2.0.txt.\n")
        f.write("# Fichier produit par extraire-hunspell.py : ne pas modifier à la main.\n")
        for n in prenoms:
            f.write(n + "\n")
    os.replace(temporaire, a.sortie)
    print(f"{len(prenoms)} prénoms écrits dans {a.sortie}")


if __name__ == "__main__":
    main()
