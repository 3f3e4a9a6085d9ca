// genere-base [--distincts] <path> [records]: writes the benchmarks'
// generated base; with --distincts, the base whose first names are all made
// up, unknown to the built-in list and different from one another.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "bench/base_generee.h"

int main(int argc, char** argv) {
  auto prenoms = lirand::bench::Prenoms::Courants;
  if (argc > 1 && std::strcmp(argv[1], "--distincts") == 0) {
    prenoms = lirand::bench::Prenoms::DistinctsInconnus;
    --argc;
    ++argv;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: genere-base [--distincts] <path> [records]\n");
    return 2;
  }
  const unsigned long long n = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1'000'000ULL;
  try {
    const auto taille = lirand::bench::GenereBase(argv[1], n, lirand::bench::kGraineBase, prenoms);
    std::printf("%llu records, %llu bytes\n", n, static_cast<unsigned long long>(taille));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
