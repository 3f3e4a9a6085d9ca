// The in-memory line list keeps every line exactly, however it is fed.
#include <gtest/gtest.h>

#include <vector>

#include "conversion/listelignes.h"

namespace lirand {
namespace {

// Appending a list's own lines to it: the view it hands out points into its
// blocks, which the append itself may grow or move.
TEST(MemoireLignes, AjouteSesPropresLignes) {
  struct Cas {
    const char* nom;
    std::vector<Texte> depart;
    int ajouts;
  };
  const std::vector<Cas> cas = {
      {"larges_courtes", {u"Œ", u"ŒŒ", u"\u0152a"}, 2000},
      {"larges_longues", {Texte(300, u'Œ'), Texte(1000, u'\u2019')}, 2000},
      {"etroites", {u"é", Texte(500, u'a')}, 2000},
      {"melangees", {u"abc", u"Œil", Texte(200, u'x'), u"\u20AC"}, 2000},
      {"bloc_plein", {Texte(3'000'000, u'Œ'), u"Œ"}, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes liste(c.depart);
    std::vector<Texte> attendu = c.depart;
    for (int tour = 0; tour < c.ajouts; ++tour) {
      const int i = tour % liste.Nombre();
      liste.Ajoute(liste.Ligne(i));
      attendu.push_back(attendu[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(liste.Nombre(), static_cast<int>(attendu.size()));
    for (int i = 0; i < liste.Nombre(); ++i) EXPECT_EQ(liste.Ligne(i), attendu[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace lirand
