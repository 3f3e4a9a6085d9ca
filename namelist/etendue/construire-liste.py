#!/usr/bin/env python3
"""Builds LirandEtendue.txt, the extended list of accented first names.

Three sources, in order of precedence:
  1. the list built into the program (namelist/listeintegree.cpp, 251 names);
  2. ajouts.txt, the curated additions;
  3. hunspell-prenoms.txt, written by extraire-hunspell.py.

The list holds one spelling per search key (the letters with the accents of
the program's 53-letter table folded and a-z raised: Hélène and HELENE share
the key HELENE). When sources disagree on a key, the source that comes first
above wins; two spellings of one key inside the curated additions, or inside
the Hunspell extraction with no higher source to decide, stop the build with
the list of them, so that every tie is decided by hand in ajouts.txt.

An entry holds letters only: A-Z, a-z and the letters of the table, a capital
first (accented or not), small letters after. No hyphen, apostrophe, blank,
ligature or letter outside the table: the lookup splits compound names at
hyphens and could not find such an entry in a sorted list. Hunspell names that
break this rule are left out (and counted); a curated one stops the build.

Output: UTF-8 with its byte-order mark, CR LF after every line, one name a
line, in ascending search-key order (also the program's list order for such
entries). Standard library only.

    python3 construire-liste.py [--sortie LirandEtendue.txt]
"""

import argparse
import os
import re
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(os.path.dirname(ICI))

ACCENTS = "ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç"
SIMPLES = "AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc"
assert len(ACCENTS) == len(SIMPLES) == 53
_PLIAGE = str.maketrans(ACCENTS, SIMPLES)

CAPITALES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + "".join(c for c in ACCENTS if c.isupper())
MINUSCULES = "abcdefghijklmnopqrstuvwxyz" + "".join(c for c in ACCENTS if c.islower())
_FORME = re.compile("^[" + CAPITALES + "][" + MINUSCULES + "]+$")


def cle(nom):
    """The search key: the table's accents folded, then a-z raised."""
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in nom.translate(_PLIAGE))


def est_accentue(nom):
    return any(c in ACCENTS for c in nom)


def forme_valide(nom):
    """A capital (accented or not), then small letters of a-z or the table."""
    return bool(_FORME.match(nom))


def lit_integree(chemin=os.path.join(RACINE, "namelist", "listeintegree.cpp")):
    with open(chemin, encoding="utf-8") as f:
        texte = f.read()
    debut = texte.index("kEntrees")
    # The array only: the code after it names entries too.
    noms = re.findall(r'u"([^"]*)"', texte[debut:texte.index("};", debut)])
    if len(noms) != 251:
        sys.exit(f"{chemin} : 251 entrées attendues, {len(noms)} lues.")
    return noms


def lit_noms(chemin):
    """Names of a source file: one a line, "#" comments and blank lines skipped."""
    noms = []
    with open(chemin, encoding="utf-8-sig") as f:
        for numero, ligne in enumerate(f, 1):
            nom = ligne.strip()
            if nom and not nom.startswith("#"):
                noms.append((numero, nom))
    return noms


class Conflits(Exception):
    pass


def construit(integree, ajouts, hunspell, trancher=None):
    """Merges the three sources (lists of names) into {key: spelling} and a
    report. Raises Conflits when a curated name is malformed, or when a tie is
    left undecided and no `trancher` (set of spellings -> one) is given."""
    erreurs = []
    retenus = {}
    origine = {}
    for nom in integree:
        retenus.setdefault(cle(nom), nom)
        origine.setdefault(cle(nom), "integree")

    par_cle = {}
    for nom in ajouts:
        if not forme_valide(nom):
            erreurs.append(f"ajouts.txt : « {nom} » n'est pas un prénom d'une seule partie "
                           "en lettres de la table (capitale puis minuscules)")
            continue
        par_cle.setdefault(cle(nom), set()).add(nom)
    ecartes_ajouts = 0
    for k, noms in par_cle.items():
        if len(noms) > 1:
            erreurs.append("ajouts.txt : plusieurs orthographes pour " + k + " : "
                           + ", ".join(sorted(noms)))
            continue
        if k in retenus:
            if retenus[k] != next(iter(noms)):
                ecartes_ajouts += 1
            continue
        retenus[k] = next(iter(noms))
        origine[k] = "ajouts"

    hors_forme = []
    par_cle = {}
    for nom in hunspell:
        if not forme_valide(nom):
            hors_forme.append(nom)
            continue
        par_cle.setdefault(cle(nom), set()).add(nom)
    ecartes_hunspell = 0
    for k, noms in par_cle.items():
        if k in retenus:
            if noms != {retenus[k]}:
                ecartes_hunspell += 1
            continue
        if len(noms) > 1 and trancher is not None:
            noms = {trancher(noms)}
        if len(noms) > 1:
            erreurs.append("hunspell-prenoms.txt : égalité à trancher dans ajouts.txt pour "
                           + k + " : " + ", ".join(sorted(noms)))
            continue
        retenus[k] = next(iter(noms))
        origine[k] = "hunspell"
    if erreurs:
        raise Conflits("\n".join(erreurs))
    rapport = {
        "hors_forme": hors_forme,
        "ecartes_ajouts": ecartes_ajouts,
        "ecartes_hunspell": ecartes_hunspell,
        "origine": origine,
    }
    return retenus, rapport


def ecrit_liste(chemin, noms):
    """UTF-8 with its mark, CR LF after every line; replaces the file only
    once written whole."""
    temporaire = chemin + ".tmp"
    with open(temporaire, "w", encoding="utf-8-sig", newline="") as f:
        for nom in noms:
            f.write(nom + "\r\n")
    os.replace(temporaire, chemin)


def sources_par_defaut():
    integree = lit_integree()
    ajouts = [n for _, n in lit_noms(os.path.join(ICI, "ajouts.txt"))]
    hunspell = [n for _, n in lit_noms(os.path.join(ICI, "hunspell-prenoms.txt"))]
    return integree, ajouts, hunspell


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--sortie", default=os.path.join(ICI, "LirandEtendue.txt"))
    a = p.parse_args()
    integree, ajouts, hunspell = sources_par_defaut()
    try:
        retenus, rapport = construit(integree, ajouts, hunspell)
    except Conflits as e:
        sys.exit(str(e))
    noms = [retenus[k] for k in sorted(retenus)]
    ecrit_liste(a.sortie, noms)
    accentues = sum(1 for n in noms if est_accentue(n))
    par_origine = {}
    for o in rapport["origine"].values():
        par_origine[o] = par_origine.get(o, 0) + 1
    print(f"{len(noms)} prénoms écrits dans {a.sortie} ({accentues} accentués) ; "
          f"par source : {par_origine}")
    print(f"Hunspell : {len(rapport['hors_forme'])} noms hors forme laissés de côté "
          f"(composés, ligatures, lettres hors table) ; {rapport['ecartes_hunspell']} clés "
          f"tranchées par une source prioritaire. Ajouts : {rapport['ecartes_ajouts']} "
          f"tranchés par la liste intégrée.")


if __name__ == "__main__":
    main()
