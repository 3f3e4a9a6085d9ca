/*
 * Builds the French failure texts for file operations: a system error number becomes an
 * explanation, and a path becomes the absolute, lexically normalised form that the messages quote.
 * The open and create messages join a fixed frame, the quoted full path and that explanation. The
 * create form that takes a number works out the explanation and hands it to the form that takes a
 * text, so both print the same frame.
 */
#include "conversion/messages.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "conversion/codageutf8.h"
#include "conversion/erreur.h"

namespace lirand {

namespace {

// ENOENT means a missing file when the folder that should hold it exists,
// and a missing folder on the way otherwise.
bool DossierParentExiste(const std::filesystem::path& chemin) {
  // With no path there is nothing to check, so ENOENT falls back to the missing-file text.
  if (chemin.empty()) return true;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::absolute(chemin, ec);
  // A path that cannot be made absolute falls back to the missing-file text too.
  if (ec) return true;
  parent = parent.parent_path();
  // is_directory also reports false on error, so a parent folder that is missing or unreachable
  // gives the missing-folder text: with /data absent, /data/a.txt yields "Le chemin d'accès
  // spécifié est introuvable".
  return std::filesystem::is_directory(parent, ec);
}

}  // namespace

Texte ExplicationSysteme(int numero, const std::filesystem::path& chemin) {
  switch (numero) {
    case ENOENT:
      return DossierParentExiste(chemin) ? u"Le fichier spécifié est introuvable"
                                         : u"Le chemin d'accès spécifié est introuvable";
    case ENOTDIR:
      return u"Le chemin d'accès spécifié est introuvable";
    case EACCES:
    case EPERM:
      return u"Accès refusé";
    case EISDIR:
      return u"Le chemin désigne un dossier, pas un fichier";
    case ENOSPC:
      return u"Espace insuffisant sur le disque";
#ifdef EDQUOT
    case EDQUOT:
      return u"Quota d'espace disque dépassé";
#endif
    case EFBIG:
      return u"Le fichier est trop volumineux";
    case EROFS:
      return u"Le support est protégé en écriture";
    case ENAMETOOLONG:
      return u"Le nom de fichier ou l'extension est trop long";
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return u"Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus";
    case ELOOP:
      return u"Trop de liens symboliques dans le chemin d'accès";
    case EMFILE:
    case ENFILE:
      return u"Le système ne peut pas ouvrir le fichier\u00A0: trop de fichiers ouverts";
    case EIO:
      return u"Erreur d'entrée/sortie sur le périphérique";
    case EINVAL:
      return u"La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte";
    // Any other number is shown as decimal text; its digits and sign are ASCII, so widening each
    // char to one code unit is exact: 9999 gives "(code 9999)".
    default: {
      const std::string n = std::to_string(numero);
      return u"Erreur système inconnue (code " + Texte(n.begin(), n.end()) + u")";
    }
  }
}

Texte MessagePasUtf8(std::size_t ligne) {
  const std::string n = std::to_string(ligne);
  return u"La ligne " + Texte(n.begin(), n.end()) +
         u" n'est pas de l'UTF-8, alors que la source a été lue comme de l'UTF-8 sans marque dès son premier "
         u"caractère accentué : indiquez son encodage avec l'option --encodage-source (ansi, utf-8, utf-16le ou "
         u"utf-16be)";
}

Texte CheminComplet(const std::filesystem::path& chemin) {
  std::error_code ec;
  std::filesystem::path complet = std::filesystem::absolute(chemin, ec);
  // If the absolute form cannot be made, the path is quoted as given.
  if (ec) complet = chemin;
  return DepuisUtf8(complet.lexically_normal().native());
}

Texte MessageOuverture(const std::filesystem::path& chemin, int numero) {
  return u"Impossible d'ouvrir le fichier \"" + CheminComplet(chemin) + u"\". " +
         ExplicationSysteme(numero, chemin);
}

Texte MessageCreation(const std::filesystem::path& chemin, int numero) {
  return MessageCreation(chemin, ExplicationSysteme(numero, chemin));
}

Texte MessageCreation(const std::filesystem::path& chemin, VueTexte explication) {
  return u"Impossible de créer le fichier \"" + CheminComplet(chemin) + u"\". " + Texte(explication);
}

}  // namespace lirand
