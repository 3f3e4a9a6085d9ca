#!/usr/bin/env python3
"""Measures how many first names the extended list restores, with the program.

Two measures, each on names that the measured list was not built from:

1. Held-out split of the list's own sources. The search keys of the curated
   additions and those of the Hunspell extraction are each split at random
   (fixed seed): 80 % build a list (with the built-in list, as
   construire-liste.py builds it), the other 20 % are held out of that source.
   A held-out key is tested with the spelling the shipped list gives it; it can
   only come back through the other source, so this measures how much each
   source covers of what the other one holds. Keys of the built-in list are
   never tested (they are always there).

2. An external lexicon: the French saints' days of the BSD "calendar"
   program (package calendar, /usr/share/calendar/fr_FR/calendar.fetes, BSD
   licence), which the list was not built from. Measured with the shipped
   LirandEtendue.txt and, for comparison, with the built-in list alone.

Every name is given to the program in plain capitals (HELENE, JEAN-MARIE):
`lirand-batch -l LIST -p 1 FILE` converts the one-column base, and the result
is the last field. Counted:
  - accented names restored: the result is the name as the re-casing writes it
    (Hélène; Éric gives Eric). Names whose only accents are on part initials
    are left out of this count with the default capitals, where restoring them
    and leaving them plain give the same text.
  - with accented capitals: the same over all accented names, the result being
    the name exactly (Éric).
  - plain names left plain: the result holds no accent the name lacks.
The accented-capitals figures use the batch's --majuscules-accentuees when it
has it; otherwise they come from the lookup's found entry re-cased the same
way in Python, after checking that this lookup gives exactly the batch's
results with the default capitals.

    python3 mesurer.py [--batch build/batch/lirand-batch] [--graine 9]
                       [--calendrier /usr/share/calendar/fr_FR/calendar.fetes]
"""

import argparse
import importlib.util
import os
import random
import re
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(os.path.dirname(ICI))


def charge_constructeur():
    spec = importlib.util.spec_from_file_location("construire_liste",
                                                  os.path.join(ICI, "construire-liste.py"))
    m = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(m)
    return m


CL = charge_constructeur()
ACCENTS = CL.ACCENTS
_MIN = {c: c.lower() for c in ACCENTS if c.isupper() and c.lower() in ACCENTS}
_MAJ_ACC = {c: c.upper() for c in ACCENTS if c.islower()}
_MAJ_ACC["ÿ"] = "Ÿ"


def majuscule_sans_accent(c):
    if "a" <= c <= "z":
        return c.upper()
    if c in ACCENTS:
        return CL.cle(c)
    return c


def majuscule_accentuee(c):
    if "a" <= c <= "z":
        return c.upper()
    return _MAJ_ACC.get(c, c)


def mise_en_forme(nom, accentuees=False):
    """The program's re-casing, written again to read the expected texts."""
    s = [c.lower() if "A" <= c <= "Z" else _MIN.get(c, c) for c in nom]
    if not s:
        return ""
    capitale = majuscule_accentuee if accentuees else majuscule_sans_accent
    s[0] = capitale(s[0])
    for i in range(1, len(s) - 1):
        if s[i] in "- ":
            s[i + 1] = capitale(s[i + 1])
    return "".join(s)


def accent_visible(nom):
    """True when an accent stays after the default re-casing (not only on
    part initials)."""
    return CL.est_accentue(mise_en_forme(nom))


def entree(cle_nom):
    """A name as the program is given it: its search key (HELENE)."""
    return CL.cle(cle_nom)


# ---------------------------------------------------------------------------
# The program.

def batch_connait_majuscules(batch):
    r = subprocess.run([batch, "--help"], capture_output=True, text=True, check=False)
    return "--majuscules-accentuees" in (r.stdout + r.stderr)


def lance_batch(batch, liste, noms, accentuees=False):
    """Runs the batch on the names in plain capitals; returns their results."""
    env = dict(os.environ, LC_ALL="fr_FR.UTF-8")
    with tempfile.TemporaryDirectory() as d:
        chemin_liste = os.path.join(d, "liste.txt")
        CL.ecrit_liste(chemin_liste, liste)
        source = os.path.join(d, "base.txt")
        with open(source, "w", encoding="utf-8-sig", newline="") as f:
            for n in noms:
                f.write(entree(n) + "\r\n")
        sortie = os.path.join(d, "sortie.txt")
        commande = [batch, "-l", chemin_liste, "-p", "1", "-o", sortie, "--encodage", "utf-8"]
        if accentuees:
            commande.append("--majuscules-accentuees")
        r = subprocess.run(commande + [source], capture_output=True, text=True, env=env,
                           check=False)
        if r.returncode != 0:
            sys.exit(f"lirand-batch a échoué ({r.returncode}) : {r.stderr.strip()}")
        with open(sortie, encoding="utf-8-sig", newline="") as f:
            lignes = f.read().split("\r\n")
    if lignes and lignes[-1] == "":
        lignes.pop()
    if len(lignes) != len(noms):
        sys.exit(f"lirand-batch : {len(lignes)} lignes rendues pour {len(noms)} noms")
    return [l.rsplit(";", 1)[1] for l in lignes]


def mesure(batch, liste, noms, avec_options_batch):
    """The figures for one list over a lexicon of names."""
    noms = [n for n in noms if re.fullmatch("[A-Za-z" + ACCENTS + "-]+", n)]
    defaut = lance_batch(batch, liste, noms)
    if avec_options_batch:
        accent = lance_batch(batch, liste, noms, accentuees=True)
        ecarts = 0
    else:
        par_cle = {CL.cle(e): e for e in liste}
        ecarts = 0
        accent = []
        for n, obtenu in zip(noms, defaut):
            parties = []
            for p in entree(n).split("-"):
                e = par_cle.get(CL.cle(p), p)
                parties.append((e, p))
            if "-".join(mise_en_forme(e) for e, _ in parties) != obtenu:
                ecarts += 1
            accent.append("-".join(mise_en_forme(e, True) for e, _ in parties))
    r = {"ecarts": ecarts, "noms": len(noms)}
    acc_vis = [(n, o) for n, o in zip(noms, defaut) if accent_visible(n)]
    acc_tous = [(n, o) for n, o in zip(noms, accent) if CL.est_accentue(n)]
    plats_d = [(n, o) for n, o in zip(noms, defaut) if not CL.est_accentue(n)]
    plats_a = [(n, o) for n, o in zip(noms, accent) if not CL.est_accentue(n)]
    r["restitues"] = (sum(o == mise_en_forme(n) for n, o in acc_vis), len(acc_vis))
    r["restitues_acc"] = (sum(o == mise_en_forme(n, True) for n, o in acc_tous), len(acc_tous))
    r["plats"] = (sum(o == mise_en_forme(n) for n, o in plats_d), len(plats_d))
    r["plats_acc"] = (sum(o == mise_en_forme(n, True) for n, o in plats_a), len(plats_a))
    r["manques"] = sorted(n for n, o in acc_tous if o != mise_en_forme(n, True))
    r["accentues_a_tort"] = sorted(n for n, o in plats_a if o != mise_en_forme(n, True))
    return r


# ---------------------------------------------------------------------------
# The lexicons.

def decoupe(cles, proportion, rng):
    cles = sorted(cles)
    return set(rng.sample(cles, round(len(cles) * proportion)))


def separation(graine):
    """The held-out split: (list built from 80 %, names held out)."""
    integree, ajouts, hunspell = CL.sources_par_defaut()
    reference, _ = CL.construit(integree, ajouts, hunspell)
    cles_integree = {CL.cle(n) for n in integree}
    rng = random.Random(graine)
    valides = lambda noms: [n for n in noms if CL.forme_valide(n)]
    ajouts, hunspell = valides(ajouts), valides(hunspell)
    retenus_a = decoupe({CL.cle(n) for n in ajouts} - cles_integree, 0.2, rng)
    retenus_h = decoupe({CL.cle(n) for n in hunspell} - cles_integree, 0.2, rng)
    a80 = [n for n in ajouts if CL.cle(n) not in retenus_a]
    h80 = [n for n in hunspell if CL.cle(n) not in retenus_h]
    # A tie of Hunspell whose deciding line was held out: the first spelling
    # in code-point order.
    liste, _ = CL.construit(integree, a80, h80, trancher=lambda noms: sorted(noms)[0])
    teste = sorted(reference[k] for k in retenus_a | retenus_h)
    return [liste[k] for k in sorted(liste)], teste, len(retenus_a), len(retenus_h)


_MODELES = (r"Aujourd'hui, c'est la St\(e\) (.*)\.$", r"N'oubliez pas les (.*) !$",
            r"Bonne fête aux (.*) !$")


def lexique_calendrier(chemin):
    """The first names of the saints' days file, one per day line."""
    noms = set()
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            m = re.match(r"^\d\d/\d\d\t(.*)$", ligne.rstrip("\n"))
            if not m:
                continue
            texte = m.group(1).strip()
            for modele in _MODELES:
                t = re.match(modele, texte)
                if t:
                    texte = t.group(1)
                    break
            for nom in re.split(r"\s+et\s+|,\s*", texte):
                nom = nom.strip()
                if re.fullmatch("[A-Z" + "".join(c for c in ACCENTS if c.isupper())
                                + "][A-Za-z" + ACCENTS + "-]*", nom):
                    noms.add(nom)
    return sorted(noms)


def pour_cent(paire):
    n, total = paire
    return f"{100.0 * n / total:.1f} % ({n}/{total})" if total else "— (0)"


def affiche(titre, r):
    print(f"\n{titre} : {r['noms']} noms")
    print(f"  accentués restitués (capitales sans accent)  : {pour_cent(r['restitues'])}")
    print(f"  accentués restitués (capitales accentuées)   : {pour_cent(r['restitues_acc'])}")
    print(f"  sans accent laissés tels (capitales sans accent) : {pour_cent(r['plats'])}")
    print(f"  sans accent laissés tels (capitales accentuées)  : {pour_cent(r['plats_acc'])}")
    if r["ecarts"]:
        print(f"  ATTENTION : {r['ecarts']} résultats du programme diffèrent de la recherche "
              "refaite ici")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--batch", default=os.path.join(RACINE, "build", "batch", "lirand-batch"))
    p.add_argument("--graine", type=int, default=9)
    p.add_argument("--calendrier", default="/usr/share/calendar/fr_FR/calendar.fetes")
    p.add_argument("--details", action="store_true",
                   help="liste les noms manqués et ceux accentués à tort")
    a = p.parse_args()
    if not os.access(a.batch, os.X_OK):
        sys.exit(f"{a.batch} introuvable : construire le projet d'abord.")
    options = batch_connait_majuscules(a.batch)

    liste, teste, na, nh = separation(a.graine)
    r = mesure(a.batch, liste, teste, options)
    affiche(f"Séparation (graine {a.graine}) : liste de {len(liste)} prénoms bâtie sur 80 % ; "
            f"tenus à l'écart {na} clés des ajouts et {nh} de Hunspell", r)
    if a.details:
        print("  manqués :", " ".join(r["manques"]))
        print("  accentués à tort :", " ".join(r["accentues_a_tort"]))

    if os.path.isfile(a.calendrier):
        lexique = lexique_calendrier(a.calendrier)
        with open(os.path.join(ICI, "LirandEtendue.txt"), encoding="utf-8-sig", newline="") as f:
            etendue = [l for l in f.read().split("\r\n") if l]
        integree = CL.lit_integree()
        for nom_liste, l in (("liste étendue", etendue), ("liste intégrée", integree)):
            r = mesure(a.batch, l, lexique, options)
            affiche(f"Calendrier des fêtes ({a.calendrier}), {nom_liste} de {len(l)} entrées", r)
            if a.details:
                print("  manqués :", " ".join(r["manques"]))
                print("  accentués à tort :", " ".join(r["accentues_a_tort"]))
    else:
        print(f"\n{a.calendrier} absent (apt-get install calendar) : lexique externe non mesuré.")


if __name__ == "__main__":
    main()
