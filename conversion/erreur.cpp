/*
 * Holds an error's message with a UTF-8 copy for what(), and formats messages for the error
 * report.
 */
#include "conversion/erreur.h"

#include "conversion/codageutf8.h"

namespace lirand {

// utf8_ reads message_ after the move, which relies on message_ being declared before utf8_.
Erreur::Erreur(Texte message) : message_(std::move(message)), utf8_(VersUtf8(message_)) {}

Texte TexteRapport(VueTexte message) {
  Texte r(message);
  // A final '.' or ')' (0x29, below '.' at 0x2E) gets no period, while a final 'e' does.
  if (!r.empty() && r.back() > u'.') r.push_back(u'.');
  return r;
}

}  // namespace lirand
