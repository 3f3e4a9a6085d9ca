#!/usr/bin/env python3
"""Builds LirandModeleAccents.txt, the model of accents learned from the lists.

The programs suggest a spelling for the first names that no list knows (the
report of lirand-batch --non-trouves, the window's "Prénoms non trouvés"
tab). The suggestion comes from counts learned here, from the built-in list
(namelist/listeintegree.cpp) and then LirandEtendue.txt, one spelling per
search key, the first source winning as when the extended list is built.

For each letter that French first names accent (A C E I O U Y) of each name's
key, framed by ^ (start) and $ (end), every context from the letter alone to
three letters on each side is counted with the variant the name gives the
letter: the plain letter or one of the accents French first names carry
(é è ê ë à â ä î ï ô ö û ü ù ÿ ç). Any other accent of the list (á, å, ø...)
is counted as the plain letter.

The file, ASCII with LF line ends: the line "orvy-lirand modele-accents 1",
then one line per context, sorted: the letter, a tab, the letters on its
left, a tab, those on its right, a tab, and the counts of its variants in
the order "aàâä", "cç", "eéèêë", "iîï", "oôö", "uùûü", "yÿ", separated by
blanks. The program (namelist/modeleaccents.cpp) learns in the same way and
a test checks that both give this file byte for byte.

    python3 construire-modele.py      # rewrites LirandModeleAccents.txt
"""

import importlib.util
import os
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("construire_liste", os.path.join(ICI, "construire-liste.py"))
construire_liste = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(construire_liste)

EN_TETE = "orvy-lirand modele-accents 1"
CONTEXTE_MAX = 3
VARIANTES = {
    "A": "aàâä",
    "C": "cç",
    "E": "eéèêë",
    "I": "iîï",
    "O": "oôö",
    "U": "uùûü",
    "Y": "yÿ",
}


def mot(nom):
    """The key between ^ and $, or None for a name not made of letters."""
    k = construire_liste.cle(nom)
    if not k or any(not ("A" <= c <= "Z") for c in k):
        return None
    return "^" + k + "$"


def apprend(noms):
    """{(letter, left, right): [counts]} learned from the names, in order,
    one spelling per key."""
    comptes = {}
    vus = set()
    for nom in noms:
        m = mot(nom)
        if m is None or m in vus:
            continue
        vus.add(m)
        for i in range(1, len(m) - 1):
            variantes = VARIANTES.get(m[i])
            if variantes is None:
                continue
            v = variantes.find(nom[i - 1].lower())
            v = max(v, 0)
            for g in range(0, min(CONTEXTE_MAX, i) + 1):
                for d in range(0, CONTEXTE_MAX + 1):
                    if i + d >= len(m):
                        break
                    cle = (m[i], m[i - g:i], m[i + 1:i + 1 + d])
                    comptes.setdefault(cle, [0] * len(variantes))[v] += 1
    return comptes


def texte(comptes):
    lignes = sorted(f"{c}\t{g}\t{d}\t" + " ".join(map(str, n)) for (c, g, d), n in comptes.items())
    return EN_TETE + "\n" + "".join(ligne + "\n" for ligne in lignes)


def lit_etendue(chemin=os.path.join(ICI, "LirandEtendue.txt")):
    with open(chemin, encoding="utf-8-sig") as f:
        return [ligne.strip() for ligne in f if ligne.strip()]


def main():
    noms = construire_liste.lit_integree() + lit_etendue()
    comptes = apprend(noms)
    chemin = os.path.join(ICI, "LirandModeleAccents.txt")
    temporaire = chemin + ".tmp"
    with open(temporaire, "w", encoding="ascii", newline="") as f:
        f.write(texte(comptes))
    os.replace(temporaire, chemin)
    print(f"{chemin} : {len(comptes)} contextes.", file=sys.stderr)


if __name__ == "__main__":
    main()
