#pragma once
// The texts of file failures, as the error box shows them (it adds the final
// period itself, so none of these ends with one).
#include <cstddef>
#include <filesystem>

#include "core/texte.h"

namespace lirand {

// A file marked UTF-8 that is not well-formed UTF-8, or a UTF-16 file whose
// byte count after the mark is odd.
inline constexpr VueTexte kMessageMappage =
    u"Aucun mappage pour le caractère Unicode n'existe dans la page de code multi-octet cible";
// Writing failed after the file was created (disk full, file too large...).
inline constexpr VueTexte kMessageEcriture = u"Erreur d'écriture dans le flux";
// Reading failed after the file was opened (device error...).
inline constexpr VueTexte kMessageLecture = u"Erreur de lecture du flux";
// A file too large for the memory left.
inline constexpr VueTexte kMessageMemoire = u"Mémoire insuffisante";

// A file without a mark, taken for UTF-8 at its first byte above 0x7F, whose
// line `ligne` (counted from 1) proves not to be UTF-8.
Texte MessagePasUtf8(std::size_t ligne);

// The French explanation of a system error number, without a final period.
// `chemin`, when given, lets a missing file be told from a missing folder.
Texte ExplicationSysteme(int numero, const std::filesystem::path& chemin = {});

// The full path of a file as the messages show it: absolute, "." and ".."
// resolved lexically, in UTF-16.
Texte CheminComplet(const std::filesystem::path& chemin);

// "Impossible d'ouvrir le fichier "<full path>". <explanation>"
Texte MessageOuverture(const std::filesystem::path& chemin, int numero);
// "Impossible de créer le fichier "<full path>". <explanation>"
Texte MessageCreation(const std::filesystem::path& chemin, int numero);
Texte MessageCreation(const std::filesystem::path& chemin, VueTexte explication);

// The file to replace changed between the start of a save and its end.
inline constexpr VueTexte kExplicationRemplace =
    u"Le fichier a été remplacé par un autre pendant l'écriture ; il n'a pas été modifié";
// Standard input was closed when the program started.
inline constexpr VueTexte kMessageEntreeFermee = u"L'entrée standard est fermée : aucune base à lire";
// Standard output was closed when the program started.
inline constexpr VueTexte kMessageSortieFermee = u"La sortie standard est fermée : aucun endroit où écrire";

}  // namespace lirand
