// The in-memory line list keeps every line exactly, however it is fed, and
// hands its lines over to another list, or takes another's, whole.
#include "lignes/memoirelignes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lirand {
namespace {

// A line list of another kind, as the window's panes are: plain lines, and
// no override of Adopte.
class AutreListe final : public ListeLignes {
 public:
  explicit AutreListe(std::vector<Texte> lignes = {}) : lignes_(std::move(lignes)) {}
  int Nombre() const override { return static_cast<int>(lignes_.size()); }
  VueTexte Ligne(int i) const override { return lignes_[static_cast<std::size_t>(i)]; }
  void Vide() override { lignes_.clear(); }
  void Ajoute(VueTexte ligne) override { lignes_.emplace_back(ligne); }
  void Remplace(int i, VueTexte ligne) override { lignes_[static_cast<std::size_t>(i)] = ligne; }
  Encodage EncodageFichier() const override { return encodage_; }
  void FixeEncodageFichier(Encodage e) override { encodage_ = e; }

 private:
  std::vector<Texte> lignes_;
  Encodage encodage_ = Encodage::Aucun;
};

// Lines of one-byte and two-byte blocks, an empty line and a long one.
std::vector<Texte> Melange() {
  return {u"DURAND;HÉLÈNE", u"", u"\u0152il;\u20AC", Texte(5000, u'x'), u"zoé\tnoël", u"\u2019"};
}

// A load hands its lines over with Adopte: whatever the two kinds of list,
// the lines arrive whole and in order, the source is left empty, and each
// list keeps the encoding it recorded.
TEST(Adopte, EveryPairOfKindsOfList) {
  struct Cas {
    const char* nom;
    bool sourceEnMemoire;
    bool cibleEnMemoire;
  };
  const Cas cas[] = {
      {"memory into memory (blocks taken over)", true, true},
      {"other kind into memory", false, true},
      {"memory into other kind", true, false},
      {"other kind into other kind", false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MemoireLignes sourceMemoire(Melange());
    AutreListe sourceAutre(Melange());
    ListeLignes& source = c.sourceEnMemoire ? static_cast<ListeLignes&>(sourceMemoire) : sourceAutre;
    source.FixeEncodageFichier(Encodage::Utf8);
    MemoireLignes cibleMemoire({u"ancienne", u"ligne"});
    AutreListe cibleAutre({u"ancienne", u"ligne"});
    ListeLignes& cible = c.cibleEnMemoire ? static_cast<ListeLignes&>(cibleMemoire) : cibleAutre;
    cible.FixeEncodageFichier(Encodage::Utf16BE);

    cible.Adopte(std::move(source));

    EXPECT_EQ(CopieLignes(cible), Melange());
    EXPECT_EQ(source.Nombre(), 0);
    EXPECT_EQ(cible.EncodageFichier(), Encodage::Utf16BE);
    EXPECT_EQ(source.EncodageFichier(), Encodage::Utf8);
    // Both lists stay usable.
    cible.Ajoute(u"après");
    source.Ajoute(u"nouvelle");
    EXPECT_EQ(cible.Ligne(cible.Nombre() - 1), u"après");
    EXPECT_EQ(CopieLignes(source), std::vector<Texte>{u"nouvelle"});
  }
}

TEST(Adopte, ItselfChangesNothing) {
  MemoireLignes memoire(Melange());
  ListeLignes& m = memoire;
  m.Adopte(std::move(m));
  EXPECT_EQ(CopieLignes(memoire), Melange());

  AutreListe autre(Melange());
  ListeLignes& a = autre;
  a.Adopte(std::move(a));
  EXPECT_EQ(CopieLignes(autre), Melange());
}

// Every line copied, each before the next is read: a line of a one-byte
// block is read through one buffer that the next read overwrites.
TEST(CopieLignes, EveryLineInOrder) {
  EXPECT_EQ(CopieLignes(MemoireLignes(Melange())), Melange());
  EXPECT_EQ(CopieLignes(MemoireLignes()), std::vector<Texte>{});
  EXPECT_EQ(CopieLignes(AutreListe(Melange())), Melange());
}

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
    EXPECT_EQ(liste.Nombre(), static_cast<int>(attendu.size()));
    const int n = std::min(liste.Nombre(), static_cast<int>(attendu.size()));
    for (int i = 0; i < n; ++i) EXPECT_EQ(liste.Ligne(i), attendu[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace lirand
