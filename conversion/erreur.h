#pragma once
// A failure that ends a command; the window shows its message in the error box.
#include <exception>
#include <string>

#include "core/texte.h"

namespace lirand {

class Erreur : public std::exception {
 public:
  explicit Erreur(Texte message);
  const Texte& Message() const noexcept { return message_; }
  // The message in UTF-8, for std::exception::what and terminals.
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  Texte message_;
  std::string utf8_;
};

// The message as the error report shows it: a period is added when the code
// of its last character is greater than that of the period.
Texte TexteRapport(VueTexte message);

}  // namespace lirand
