#include "ui/commun/memoire.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReglageMemoire() {
#if defined(__GLIBC__)
  // By default glibc raises both thresholds to the largest block freed so
  // far: after a load the old copies of a line table, megabytes each, would
  // stay in the heap, freed but resident, beside the panes' text.
  static const bool fait = [] {
    return mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0 && mallopt(M_TRIM_THRESHOLD, 1 << 20) != 0;
  }();
  (void)fait;
#endif
}

void RendMemoireLibre() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
