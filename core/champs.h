#pragma once
// Taking a record or a first name apart: fields, quoting, first word.
//
// A double quote opens a quoted stretch wherever it stands (unless it is the
// last code unit); the stretch runs to the next double quote or to the end of
// the text, and the positions it passes over are never separators. The
// position where the stretch ends is still compared with the separator, so a
// separator standing last counts even inside an unclosed stretch.
//
// Every routine looks only at characters below U+0080, so each is written
// once over the code unit (texte.h) and serves UTF-16 text and the bytes of
// Windows-1252 or UTF-8 text alike.
#include "core/texte.h"

namespace lirand {

namespace detail {

// The one walk behind every field routine: calls surSeparateur(position), the
// position counted from 0, for every separator in order; surSeparateur
// returns false to stop the walk.
template <typename U, typename Fonction>
void ParcourtSeparateurs(Vue<U> t, U separateur, Fonction&& surSeparateur) {
  const std::size_t L = t.size();
  for (std::size_t i = 0;; ++i) {
    // Only a separator or a double quote stops the walk.
    i = TrouveUnDe(t, i, separateur, U('"'));
    if (i >= L) return;
    if (t[i] == U('"') && i + 1 < L) {
      // The stretch ends at the next double quote, or at the last unit.
      const std::size_t fermant = t.substr(0, L - 1).find(U('"'), i + 1);
      i = fermant == Vue<U>::npos ? L - 1 : fermant;
    }
    if (t[i] == separateur && !surSeparateur(i)) return;
  }
}
}  // namespace detail

// Calls surChamp(field) for every field of the text in order, in one walk,
// each field as it stands between its separators (neither trimmed nor
// unquoted). The empty text has no field.
template <typename U, typename Fonction>
void PourChaqueChamp(Vue<U> texte, U separateur, Fonction&& surChamp) {
  if (texte.empty()) return;
  std::size_t debut = 0;
  detail::ParcourtSeparateurs(texte, separateur, [&](std::size_t pos) {
    surChamp(texte.substr(debut, pos - debut));
    debut = pos + 1;
    return true;
  });
  surChamp(texte.substr(debut));
}
template <typename Fonction>
void PourChaqueChamp(VueTexte texte, char16_t separateur, Fonction&& surChamp) {
  PourChaqueChamp<char16_t>(texte, separateur, std::forward<Fonction>(surChamp));
}

// The text trimmed, less one enclosing pair of double quotes; a stretch of
// the argument.
template <typename U>
Vue<U> VueSansGuillemets(Vue<U> texte) {
  const Vue<U> t = Coupe(texte);
  if (t.size() >= 2 && t.front() == U('"') && t.back() == U('"')) return t.substr(1, t.size() - 2);
  return t;
}

// Field n (from 1), trimmed and freed of one enclosing pair of double quotes;
// the empty stretch when there is no such field or it is empty.
template <typename U>
Vue<U> VueChamp(Vue<U> texte, U separateur, int n) {
  if (texte.empty() || n < 1) return {};
  // Field k starts after the (k-1)-th separator and ends before the k-th.
  int trouves = 0;
  std::size_t debut = 0;
  std::size_t fin = texte.size();
  bool complet = false;
  detail::ParcourtSeparateurs(texte, separateur, [&](std::size_t pos) {
    ++trouves;
    if (trouves == n) {
      fin = pos;
      complet = true;
      return false;
    }
    debut = pos + 1;
    return true;
  });
  if (!complet && trouves < n - 1) return {};
  if (fin <= debut) return {};
  return VueSansGuillemets(texte.substr(debut, fin - debut));
}

// Everything before the first blank (U+0020); the whole text when it has none.
template <typename U>
Vue<U> VuePremierMot(Vue<U> texte) {
  const std::size_t blanc = texte.find(U(' '));
  return blanc == Vue<U>::npos ? texte : texte.substr(0, blanc);
}

// The UTF-16 forms, taking any text that converts to a view.
inline VueTexte VueSansGuillemets(VueTexte texte) { return VueSansGuillemets<char16_t>(texte); }
inline VueTexte VueChamp(VueTexte texte, char16_t separateur, int n) {
  return VueChamp<char16_t>(texte, separateur, n);
}
inline VueTexte VuePremierMot(VueTexte texte) { return VuePremierMot<char16_t>(texte); }

// Whether a quoted field is still open at the end of a line of a record, the
// line starting at a field's start, or inside a quoted field (`ouvert`)
// that the line before left open. A double quote that is the first
// non-blank unit of a field opens a quoted field; inside it two double
// quotes stand for one, and a double quote followed by blanks, then the
// separator or the line's end, closes it. Any other double quote is a
// character of its field. The separator is never a blank here.
template <typename U>
bool ChampOuvertEnFin(Vue<U> ligne, U separateur, bool ouvert) {
  // Most lines hold no double quote at all.
  if (!ouvert && ligne.find(U('"')) == Vue<U>::npos) return false;
  const std::size_t L = ligne.size();
  auto blanc = [separateur](U c) { return EstBlancDeCoupe(c) && c != separateur; };
  std::size_t i = 0;
  for (;;) {
    if (!ouvert) {
      while (i < L && blanc(ligne[i])) ++i;
      if (i < L && ligne[i] == U('"')) {
        ouvert = true;
        ++i;
      } else {
        // An unquoted field runs to the next separator.
        i = ligne.find(separateur, i);
        if (i == Vue<U>::npos) return false;
        ++i;
        continue;
      }
    }
    for (;;) {
      const std::size_t q = ligne.find(U('"'), i);
      if (q == Vue<U>::npos) return true;
      if (q + 1 < L && ligne[q + 1] == U('"')) {
        i = q + 2;
        continue;
      }
      std::size_t j = q + 1;
      while (j < L && blanc(ligne[j])) ++j;
      if (j == L) return false;
      i = q + 1;
      if (ligne[j] == separateur) {
        ouvert = false;
        i = j + 1;
        break;
      }
    }
  }
}

// Number of fields of the text for the separator (0 for the empty text).
int NbChamps(VueTexte texte, char16_t separateur);

// The same as the views above, as texts of their own.
Texte ExtraitChamp(VueTexte texte, char16_t separateur, int n);
Texte EnleveGuillemets(VueTexte texte);
Texte PremierMot(VueTexte texte);

}  // namespace lirand
