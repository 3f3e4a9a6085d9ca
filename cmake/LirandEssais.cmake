# One way to declare a test program, whatever its folder:
#
#   lirand_programme_essais(<nom>
#     SOURCES <file>...          the program's sources
#     LIENS <target>...          what it links (its library, helpers...)
#     [QT]                       a QtTest program: one CTest case, run
#                                offscreen; otherwise GoogleTest, linked with
#                                its main and each test a CTest case
#     [DELAI <seconds>]          the time each case may take
#     [DEFINITIONS <def>...]     compile definitions (paths of fixtures,
#                                programs run by the tests)
#     [DEPEND <target>...])      targets to build first (programs it runs)
function(lirand_programme_essais nom)
  cmake_parse_arguments(PARSE_ARGV 1 A "QT" "DELAI" "SOURCES;LIENS;DEFINITIONS;DEPEND")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lirand_programme_essais(${nom}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${nom} ${A_SOURCES})
  target_link_libraries(${nom} PRIVATE ${A_LIENS})
  if(A_DEFINITIONS)
    target_compile_definitions(${nom} PRIVATE ${A_DEFINITIONS})
  endif()
  if(A_DEPEND)
    add_dependencies(${nom} ${A_DEPEND})
  endif()
  if(A_QT)
    if(NOT A_DELAI)
      set(A_DELAI 120)
    endif()
    set_target_properties(${nom} PROPERTIES AUTOMOC ON)
    target_link_libraries(${nom} PRIVATE Qt6::Test)
    add_test(NAME ${nom} COMMAND ${nom})
    set_tests_properties(${nom} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${A_DELAI})
  else()
    target_link_libraries(${nom} PRIVATE GTest::gtest_main)
    if(A_DELAI)
      gtest_discover_tests(${nom} PROPERTIES TIMEOUT ${A_DELAI})
    else()
      gtest_discover_tests(${nom})
    endif()
  endif()
endfunction()
