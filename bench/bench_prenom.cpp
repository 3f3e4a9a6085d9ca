// Formatting first names against the built-in list, alone and on the
// per-record path (field, first word, formatting) of 60-byte records.
#include <benchmark/benchmark.h>

#include "bench/base_generee.h"
#include "core/champs.h"
#include "conversion/generation.h"
#include "core/prenom.h"

namespace {

using namespace lirand;

const std::vector<Texte>& Prenoms() {
  static const std::vector<Texte> p = {u"HELENE",       u"JEAN-FRANCOIS", u"PIERRE", u"zoe",
                                       u"MARIE-NOELLE", u"KEVIN",         u"DUPONT", u"ANAIS",
                                       u"jean",         u"THEO-LEO"};
  return p;
}

// 60-byte records holding those first names in field 3.
const std::vector<Texte>& Enregistrements() {
  static const std::vector<Texte> lignes = [] {
    std::vector<Texte> v;
    for (const Texte& p : Prenoms()) {
      Texte l = u"000123;DUPONT-MARTIN;" + p + u" LOUIS;12 rue des Lilas;75011;PARIS";
      l.resize(60, u' ');
      v.push_back(l);
    }
    return v;
  }();
  return lignes;
}

void BM_FormatePrenom(benchmark::State& state) {
  const VecteurNoms liste = bench::ListeDemarrage();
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
  const VecteurNoms liste = bench::ListeDemarrage();
  const std::vector<Texte>& lignes = Enregistrements();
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

// The whole line as the run makes it: trim, line-level unquoting, field,
// first word, formatting, destination line.
void BM_ConvertitLigne(benchmark::State& state) {
  const VecteurNoms liste = bench::ListeDemarrage();
  const std::vector<Texte>& lignes = Enregistrements();
  Texte sortie;
  std::size_t i = 0;
  for (auto _ : state) {
    sortie.clear();
    ConvertitLigne(lignes[i++ % lignes.size()], liste, {u';', 3}, sortie);
    benchmark::DoNotOptimize(sortie.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertitLigne);

}  // namespace

BENCHMARK_MAIN();
