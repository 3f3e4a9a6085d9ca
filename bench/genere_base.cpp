// genere-base <path> [records]: writes the benchmarks' generated base.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench/base_generee.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: genere-base <path> [records]\n");
    return 2;
  }
  const unsigned long long n = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1'000'000ULL;
  try {
    const auto taille = lirand::bench::GenereBase(argv[1], n);
    std::printf("%llu records, %llu bytes\n", n, static_cast<unsigned long long>(taille));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
