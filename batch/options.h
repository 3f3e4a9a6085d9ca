#pragma once
// The command line of the batch program.
#include <optional>
#include <string>
#include <vector>

#include "lignes/listelignes.h"

namespace lirand::batch {

struct Options {
  char16_t separateur = u';';
  bool separateurAuto = false;  // -s auto: the separator the first records use
  int position = 1;
  std::string champ;        // -p TITLE: the field the header names so (with --en-tete)
  std::string liste;        // -l: a list file replacing the built-in list
  bool listeEtendue = false;  // --liste-etendue: the extended list shipped with the program
  bool majusculesAccentuees = false;  // --majuscules-accentuees
  bool enTete = false;      // --en-tete: the first record is a header
  std::string destination;  // -o: empty or "-" for standard output
  std::string nonTrouves;   // --non-trouves
  std::optional<Encodage> encodage;  // --encodage; absent: as the window writes
  Encodage encodageSource = Encodage::Aucun;  // --encodage-source; Aucun: auto
  bool finLigneLf = false;                    // --fin-de-ligne lf
  bool uneLigneParEnregistrement = false;     // --une-ligne-par-enregistrement
  std::string source;
  bool aide = false;
  bool version = false;
  bool silencieux = false;  // -q: neither progress nor summary
};

// The result of reading the command line: options, or a usage error message.
struct Analyse {
  Options options;
  std::string erreur;  // non-empty: wrong usage
};

Analyse AnalyseLigneDeCommande(const std::vector<std::string>& arguments);

// The --help text, in French.
std::string TexteAide(const std::string& programme);

}  // namespace lirand::batch
