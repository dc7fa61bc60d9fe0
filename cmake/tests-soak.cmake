# A short soak in every sanitizer build: the autoplay bot through a few simulated minutes of
# the first chapter, the program started twice on one save folder.
if(SOUL_SANITIZE AND TARGET soul-arcade)
  add_test(NAME SoakShort COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak.sh --runs 2 --seconds 150)
  set_tests_properties(SoakShort PROPERTIES ENVIRONMENT "SOAK_BUILD=${CMAKE_BINARY_DIR}"
    TIMEOUT 300)
endif()
