// The model of accents: loading the shipped data file, and one suggestion for
// a first name no list knows.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/texte.h"
#include "namelist/modeleaccents.h"

namespace {

using namespace lirand;

void BM_ChargeModele(benchmark::State& state) {
  for (auto _ : state) {
    const ModeleAccents modele = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
    benchmark::DoNotOptimize(modele.NombreContextes());
  }
}
BENCHMARK(BM_ChargeModele)->Unit(benchmark::kMillisecond);

void BM_Suggere(benchmark::State& state) {
  const ModeleAccents modele = ModeleAccents::Charge(LIRAND_MODELE_ACCENTS);
  const std::vector<Texte> noms = {u"AGNEFLETE", u"MAELY", u"PALEMON", u"BORIVELANE", u"KATORINEL",
                                   u"ZEPHYRELLE", u"ORMENDA", u"LUDIVANE"};
  std::size_t i = 0;
  for (auto _ : state) {
    const SuggestionAccents s = modele.Suggere(noms[i++ % noms.size()]);
    benchmark::DoNotOptimize(s.orthographe.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Suggere);

}  // namespace

BENCHMARK_MAIN();
