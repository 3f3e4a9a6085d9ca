# Finds QScintilla for Qt 6 and defines the imported target
# QScintilla::QScintilla. QScintilla installs itself beside Qt (its Qsci/
# headers in Qt's include folder, libqscintilla2_qt6 in Qt's library folder)
# and ships neither a CMake package nor a pkg-config file on Debian, so it is
# looked for in the folders that Qt's own package reports, then in the usual
# places. find_package(Qt6 COMPONENTS Widgets) comes first.
#
# Sets QScintilla_FOUND, QScintilla_INCLUDE_DIR and QScintilla_LIBRARY (both
# can be given on the command line to use another build).
find_path(QScintilla_INCLUDE_DIR NAMES Qsci/qsciscintilla.h
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}"
  PATH_SUFFIXES qt6)
find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS}")
mark_as_advanced(QScintilla_INCLUDE_DIR QScintilla_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintilla REQUIRED_VARS QScintilla_LIBRARY QScintilla_INCLUDE_DIR)

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QScintilla_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES Qt6::Widgets)
endif()
