# Include roots that enforce the layers: a target that calls
#
#   lirand_expose_dossiers(<target> <folder>...)
#
# gets, in the build tree, an include root of its own holding only a symbolic
# link per folder (named as the folder, relative to the source tree:
# inclure/lirand_core/core -> <source>/core), made PUBLIC (INTERFACE for an
# interface library). "core/texte.h" thus resolves only in the targets that
# link lirand_core, directly or through a library that links it publicly; a
# header of a layer that is not linked is not found. Call it once per target,
# with the target's own folder: core, conversion, tests/communs, fuzz...
function(lirand_expose_dossiers cible)
  set(racine ${PROJECT_BINARY_DIR}/inclure/${cible})
  foreach(dossier IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dossier})
      message(FATAL_ERROR "lirand_expose_dossiers(${cible}): no folder ${dossier} in the source tree")
    endif()
    set(lien ${racine}/${dossier})
    get_filename_component(parent ${lien} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dossier} ${lien} SYMBOLIC)
  endforeach()
  get_target_property(sorte ${cible} TYPE)
  if(sorte STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${cible} INTERFACE ${racine})
  else()
    target_include_directories(${cible} PUBLIC ${racine})
  endif()
endfunction()
