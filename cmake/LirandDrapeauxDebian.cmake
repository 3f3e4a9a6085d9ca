# The distribution's hardening flags, as dpkg-buildflags gives them to every
# Debian package (fortified functions, stack protector, format checks,
# read-only relocations): the programs and the package built from this tree
# carry them. The build type keeps the choice of optimisation and debug
# information (-g and -O are left out), and the build folder its paths
# (-ffile-prefix-map, which names the folder dpkg-buildflags ran in).
# Without dpkg-buildflags (not a Debian system) nothing changes.
function(lirand_drapeaux_debian)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: built without the distribution's hardening flags")
    return()
  endif()
  set(compilation)
  foreach(sorte CPPFLAGS CXXFLAGS)
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${sorte}
                    OUTPUT_VARIABLE drapeaux OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(drapeaux UNIX_COMMAND "${drapeaux}")
    list(APPEND compilation ${drapeaux})
  endforeach()
  list(FILTER compilation EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=")
  # Fortified functions need an optimised build; a Debug build goes without.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER compilation EXCLUDE REGEX "_FORTIFY_SOURCE")
  endif()
  execute_process(COMMAND ${DPKG_BUILDFLAGS} --get LDFLAGS
                  OUTPUT_VARIABLE edition OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(edition UNIX_COMMAND "${edition}")
  add_compile_options(${compilation})
  add_link_options(${edition})
  message(STATUS "dpkg-buildflags: ${compilation} ${edition}")
endfunction()
