// Formatting first names against the built-in list, alone and on the
// per-record path (field, first word, formatting) of 60-byte records.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/champs.h"
#include "core/lettres.h"
#include "core/prenom.h"
#include "namelist/listeintegree.h"

namespace {

using namespace lirand;

VecteurNoms ListeTriee() {
  std::vector<Texte> v;
  for (auto e : ListeIntegree()) v.emplace_back(e);
  auto cle = [](const Texte& t) {
    Texte k(t);
    for (char16_t& c : k) c = CleDe(c);
    return k;
  };
  std::stable_sort(v.begin(), v.end(), [&](const Texte& a, const Texte& b) { return cle(a) < cle(b); });
  return VecteurNoms(std::move(v));
}

const std::vector<Texte>& Prenoms() {
  static const std::vector<Texte> p = {u"HELENE",       u"JEAN-FRANCOIS", u"PIERRE", u"zoe",
                                       u"MARIE-NOELLE", u"KEVIN",         u"DUPONT", u"ANAIS",
                                       u"jean",         u"THEO-LEO"};
  return p;
}

void BM_FormatePrenom(benchmark::State& state) {
  const VecteurNoms liste = ListeTriee();
  const auto& p = Prenoms();
  Texte sortie;
  std::size_t i = 0;
  for (auto _ : state) {
    sortie.clear();
    AjouteFormatePrenom(liste, p[i++ % p.size()], sortie);
    benchmark::DoNotOptimize(sortie.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatePrenom);

void BM_EnregistrementComplet(benchmark::State& state) {
  const VecteurNoms liste = ListeTriee();
  std::vector<Texte> lignes;
  for (const Texte& p : Prenoms()) {
    Texte l = u"000123;DUPONT-MARTIN;" + p + u" LOUIS;12 rue des Lilas;75011;PARIS";
    l.resize(60, u' ');
    lignes.push_back(l);
  }
  Texte sortie;
  std::size_t i = 0;
  for (auto _ : state) {
    const Texte& l = lignes[i++ % lignes.size()];
    sortie.assign(l);
    sortie.push_back(u';');
    AjouteFormatePrenom(liste, VuePremierMot(VueChamp(l, u';', 3)), sortie);
    benchmark::DoNotOptimize(sortie.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnregistrementComplet);

}  // namespace

BENCHMARK_MAIN();
