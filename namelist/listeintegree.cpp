/*
 * Holds the built-in accented first names as a compile-time array of UTF-16 views. It also
 * derives, at compile time, the order the start-up sort gives them under the root order.
 * ListeIntegree serves the stored array and ListeIntegreeRangee the derived one, both as spans
 * over static arrays that last the whole run, so callers may keep the views. The two arrays hold
 * the same 251 entries; only "Téo" changes place relative to the others.
 */
#include "namelist/listeintegree.h"

#include <algorithm>
#include <array>

namespace lirand {

namespace {

// Every accented letter is one precomposed code unit.
constexpr std::array<std::u16string_view, 251> kEntrees = {
    // A
    u"Abélard", u"Abélia", u"Abélia", u"Adélaïde", u"Adèle", u"Adhémar", u"Aglaé", u"Agnès",
    u"Aimé", u"Aimée", u"Albéric", u"Aloïs", u"Amaël", u"Amédée", u"Amélia", u"Amélie",
    u"Anaëlle", u"Anaïck", u"Anaïs", u"André", u"Andrée", u"Angèle", u"Angéline", u"Angélique",
    u"Annaïck", u"Annaïg", u"Arsène", u"Aurélia", u"Aurélie", u"Aurélien",
    // B
    u"Barnabé", u"Barthélémy", u"Bartolomé", u"Béatrice", u"Bénédicte", u"Benoît", u"Benoîte",
    u"Béranger", u"Bérangère", u"Bérenger", u"Bérengère", u"Bérénice", u"Béryl",
    // C
    u"Cécile", u"Cécilia", u"Cédric", u"Céleste", u"Célestin", u"Célia", u"Céline", u"Césaire",
    u"César", u"Césarine", u"Charlène", u"Chloé", u"Clélia", u"Clémence", u"Clément",
    u"Clémentine", u"Crépin",
    // D
    u"Danièle", u"Daphné", u"Déborah", u"Désiré", u"Désirée", u"Diègo", u"Dieudonné", u"Dolorès",
    u"Dorothée", u"Dréo",
    // E
    u"Edmée", u"Eléonore", u"Ellénita", u"Eloïse", u"Eugène", u"Eugénia", u"Eugénie", u"Eusèbe",
    // F
    u"Fée", u"Félicie", u"Félicien", u"Félicienne", u"Félicité", u"Félix", u"Fidèle", u"François",
    u"Françoise", u"Frédéric", u"Frédérique",
    // G
    u"Gaël", u"Gaële", u"Gaëlle", u"Gaétan", u"Gaétane", u"Geneviève", u"Gérald", u"Géraldine",
    u"Gérard", u"Géraud", u"Gérôme", u"Géronima", u"Géry", u"Gisèle", u"Grâce", u"Grégoire",
    u"Grégori", u"Grégory", u"Guénaël", u"Guénaëlle", u"Guénolé", u"Gwénaël", u"Gwenaëlle",
    u"Gwénola", u"Gwénolé", u"Gwénolée",
    // H
    u"Hélène", u"Hélièna", u"Héloïse", u"Hélyette", u"Hermès", u"Hervé", u"Hoëdic", u"Honoré",
    // I
    u"Inès", u"Irène", u"Irènée",
    // J
    u"Jérémie", u"Jérémy", u"Jérôme", u"Jézabel", u"Joël", u"Joëlle", u"Joévin", u"José",
    u"Joséphine", u"Judicaël", u"Juvénal",
    // K
    u"Kévin",
    // L
    u"Laétitia", u"Laurène", u"Léa", u"Léane", u"Léger", u"Léïla", u"Léna", u"Léo", u"Léocadie",
    u"Léon", u"Léonard", u"Léonce", u"Léone", u"Léonie", u"Léonilde", u"Léontine", u"Léopold",
    u"Léopoldine", u"Loïc", u"Loïck", u"Loïs", u"Lucrèce",
    // M
    u"Maël", u"Maëlle", u"Maëwenn", u"Maïronn", u"Maïté", u"Manoël", u"Marlène", u"Marylène",
    u"Médard", u"Médéric", u"Mélanie", u"Mélina", u"Mélissa", u"Mélodie", u"Mercédès",
    u"Mériadec", u"Michèle", u"Mickaël", u"Mickaële", u"Mickaëlle", u"Milène", u"Moïse",
    u"Mylène",
    // N
    u"Nadège", u"Nathanaël", u"Nathanaëlle", u"Noé", u"Noël", u"Noéline", u"Noëlle", u"Noëllie",
    u"Noémie",
    // O
    u"Océane", u"Onésime",
    // P
    u"Pacôme", u"Paméla", u"Pâquerette", u"Pélagie", u"Péroline", u"Pétra", u"Pétronille",
    u"Philémon", u"Philomène", u"Prismaël",
    // R
    u"Raïssa", u"Raphaël", u"Raphaëlle", u"Réginald", u"Régine", u"Régis", u"Régnault", u"Réjane",
    u"Rémi", u"Rénald", u"René", u"Renée", u"Roméo",
    // S
    u"Sébastien", u"Sébastienne", u"Ségolène", u"Séraphin", u"Séraphine", u"Séverin",
    u"Séverine", u"Sigolène", u"Silvère", u"Siméon", u"Stéphane", u"Stéphanie",
    // T
    u"Téofil", u"Térésa", u"Téo", u"Thècle", u"Théo", u"Théodore", u"Théophane", u"Théophile",
    u"Thérèse", u"Théroigne", u"Thiébaud", u"Timothée",
    // V
    u"Valère", u"Valérie", u"Valéry", u"Véra", u"Vérane", u"Véronique",
    // X
    u"Xavière",
    // Z
    u"Zéphirin", u"Zéphyrin", u"Zoé",
};

// The start-up order under the root order, known in advance: the stored
// order but for "Téo", which the sort puts before "Téofil". The tests check it
// against the sort itself.
constexpr std::array<std::u16string_view, 251> kRangees = [] {
  // Copied so the stored array keeps its stored order; the lambda runs at compile time, where
  // std::find and std::rotate are usable as constexpr since C++20.
  std::array<std::u16string_view, 251> r = kEntrees;
  // Each of the two names occurs once in the array, so find lands on that entry; comparing a
  // u16string_view with the literal compares code units.
  const auto teo = std::find(r.begin(), r.end(), u"Téo");
  const auto teofil = std::find(r.begin(), r.end(), u"Téofil");
  // Rotating [Téofil, Téo + 1) with Téo as the new first moves Téo in front of Téofil: Téofil,
  // Térésa, Téo becomes Téo, Téofil, Térésa, the two others shifted one place on. This relies on
  // Téofil coming before Téo in the stored array.
  std::rotate(teofil, teo, teo + 1);
  return r;
}();

}  // namespace

// A span over the static array, whose views point at string literals valid for the whole run.
std::span<const std::u16string_view> ListeIntegree() { return kEntrees; }

std::span<const std::u16string_view> ListeIntegreeRangee() { return kRangees; }

}  // namespace lirand
