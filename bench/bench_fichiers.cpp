// Loading, converting and saving the generated million-record base, one step
// at a time and chained as a user does it, with the peak memory of the chain
// measured against the size of the file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/base_generee.h"
#include "conversion/fichiertexte.h"
#include "conversion/generation.h"
#include "lignes/memoirelignes.h"

namespace {

using namespace lirand;
namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// Paths and size shared by every benchmark, filled once by main before any benchmark runs and read
// through LeBanc.
struct Banc {
  fs::path dossier;
  fs::path base;
  fs::path sortie;
  double taille = 0;  // bytes of the base
};

// A function-local static, so main and every benchmark reach the same instance.
Banc& LeBanc() {
  static Banc b;
  return b;
}


// The process's peak resident size in MiB, e.g. 524288 kB gives 512. The peak only ever grows, so
// a reading includes every earlier benchmark's peak.
double PicMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

double Secondes(Horloge::time_point a, Horloge::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One set of parameters for all three generating benchmarks, so their times can be compared.
constexpr ParametresGeneration kParametres{u';', 3};

// Registered first: the process's peak memory is then that of this chain.
void BM_ChargeGenereSauve(benchmark::State& state) {
  const Banc& b = LeBanc();
  const VecteurNoms noms = bench::ListeDemarrage();
  SuiviMuet muet;
  double charge = 0, genere = 0, sauve = 0;
  // Static so that each reading is taken once, on the first pass, across every call the framework
  // makes to this function; 0 means not yet read.
  static double picApresCharge = 0, picFinal = 0;
  for (auto _ : state) {
    // Fresh containers each iteration, so every pass loads into empty memory and frees it, as one
    // run of the chain does.
    MemoireLignes source;
    MemoireLignes destination;
    const auto t0 = Horloge::now();
    ChargeFichier(source, b.base);
    const auto t1 = Horloge::now();
    // Read right after the first load, this is the peak of loading alone; picFinal adds generating
    // and saving.
    if (picApresCharge == 0) picApresCharge = PicMo();
    Genere(source, destination, noms, kParametres, muet);
    const auto t2 = Horloge::now();
    SauveFichier(destination, b.sortie);
    const auto t3 = Horloge::now();
    if (picFinal == 0) picFinal = PicMo();
    charge += Secondes(t0, t1);
    genere += Secondes(t1, t2);
    sauve += Secondes(t2, t3);
    benchmark::DoNotOptimize(destination.Nombre());
  }
  const double n = static_cast<double>(state.iterations());
  const double mo = b.taille / (1024.0 * 1024.0);
  state.counters["charge_ms"] = 1000 * charge / n;
  state.counters["genere_ms"] = 1000 * genere / n;
  state.counters["sauve_ms"] = 1000 * sauve / n;
  state.counters["total_ms"] = 1000 * (charge + genere + sauve) / n;
  state.counters["base_Mo"] = mo;
  state.counters["pic_charge_Mo"] = picApresCharge;
  state.counters["pic_Mo"] = picFinal;
  // Peak over base size, e.g. a 60 MiB base with a 300 MiB peak gives pic_x = 5.
  state.counters["pic_charge_x"] = picApresCharge / mo;
  state.counters["pic_x"] = picFinal / mo;
  // The base's bytes count once per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(b.taille * n));
}
BENCHMARK(BM_ChargeGenereSauve)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Charge(benchmark::State& state) {
  const Banc& b = LeBanc();
  for (auto _ : state) {
    MemoireLignes source;
    ChargeFichier(source, b.base);
    benchmark::DoNotOptimize(source.Nombre());
  }
  state.SetBytesProcessed(static_cast<int64_t>(b.taille * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_Charge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Genere(benchmark::State& state) {
  const Banc& b = LeBanc();
  const VecteurNoms noms = bench::ListeDemarrage();
  SuiviMuet muet;
  // Loaded once, outside the loop, so only Genere is timed.
  MemoireLignes source;
  ChargeFichier(source, b.base);
  for (auto _ : state) {
    MemoireLignes destination;
    Genere(source, destination, noms, kParametres, muet);
    benchmark::DoNotOptimize(destination.Nombre());
  }
  // Items are the source's records, counted once per iteration.
  state.SetItemsProcessed(static_cast<int64_t>(source.Nombre()) * state.iterations());
}
BENCHMARK(BM_Genere)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sauve(benchmark::State& state) {
  const Banc& b = LeBanc();
  const VecteurNoms noms = bench::ListeDemarrage();
  SuiviMuet muet;
  // Built once; the inner scope frees the source before the loop, so its memory is not held while
  // saving is timed.
  MemoireLignes destination;
  {
    MemoireLignes source;
    ChargeFichier(source, b.base);
    Genere(source, destination, noms, kParametres, muet);
  }
  for (auto _ : state) {
    SauveFichier(destination, b.sortie);
  }
  // The size of the file written, read after the loop, times the number of iterations.
  state.SetBytesProcessed(
      static_cast<int64_t>(fs::file_size(b.sortie)) * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Sauve)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Banc& b = LeBanc();
  // mkdtemp replaces the trailing XXXXXX in place, writing through the string's buffer.
  std::string modele = (fs::temp_directory_path() / "lirand-bench-XXXXXX").string();
  if (mkdtemp(modele.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  b.dossier = modele;
  b.base = b.dossier / "base.csv";
  b.sortie = b.dossier / "destination.csv";
  // GenereBase returns the bytes written; they are kept as a double for the per-MiB ratios.
  b.taille = static_cast<double>(bench::GenereBase(b.base));
  std::printf("base: %s, %.0f bytes\n", b.base.c_str(), b.taille);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The error_code overload, so a directory that cannot be removed throws nothing and the status
  // stays 0.
  std::error_code ec;
  fs::remove_all(b.dossier, ec);
  return 0;
}
