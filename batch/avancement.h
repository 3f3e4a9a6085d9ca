#pragma once
// What lirand-batch tells on standard error: the progress line of a long run
// on a terminal, and the summary line at the end.
#include <chrono>
#include <cstddef>
#include <string>

namespace lirand::batch {

// "42 %, 850 000 enregistrements/s, encore 12 s" (a source of known size) or
// "120 Mo lus, 850 000 enregistrements/s" (a pipe).
std::string TexteAvancement(std::size_t lus, std::size_t total, long long enregistrements, double secondes);

// "N enregistrements lus, M écrits, X prénoms trouvés, Y non trouvés", in
// the singular for 0 and 1 as French has it; with ", dont P sur plusieurs
// lignes" after the records read when some went over several lines.
std::string TexteBilan(long long lus, long long ecrits, long long trouves, long long nonTrouves,
                       long long plusieursLignes = 0);

// The progress line on standard error when it is a terminal: shown once the
// run has lasted half a second, redrawn a few times a second, erased at the
// end. Does nothing when standard error is not a terminal.
class LigneAvancement {
 public:
  LigneAvancement(const char* programme, bool active);
  ~LigneAvancement();
  void operator()(std::size_t lus, std::size_t total, long long enregistrements);
  void Efface();

 private:
  using Horloge = std::chrono::steady_clock;
  const char* programme_;
  bool actif_;
  bool affiche_ = false;
  Horloge::time_point debut_;
  Horloge::time_point dernier_{};
};

}  // namespace lirand::batch
