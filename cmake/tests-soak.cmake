# A short soak in every sanitizer build: the program started twice on one save folder, the
# autoplay bot through the main menu into a new game of the first chapter, then five
# simulated minutes of the second chapter's scene on its own save, where the bot dies within
# about four: the soak fails unless it saw a death and the retry after it.
if(SOUL_SANITIZE AND TARGET soul-arcade)
  add_test(NAME SoakShort
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak.sh --runs 2 --seconds 300 --want-death)
  set_tests_properties(SoakShort PROPERTIES ENVIRONMENT "SOAK_BUILD=${CMAKE_BINARY_DIR}"
    TIMEOUT 300)
endif()
