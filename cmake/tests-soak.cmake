# A short soak in every sanitizer build: the program started three times on one save folder,
# the autoplay bot through the main menu into a new game of the first chapter, then the
# second chapter's scene on its own save, then the first chapter straight at its snake,
# where the bot dies and retries within a minute or two: the soak fails unless it saw a
# death and the retry after it. Three runs of 150 simulated seconds take about as long as
# two of 300 did.
if(SOUL_SANITIZE AND TARGET soul-arcade)
  add_test(NAME SoakShort
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak.sh --runs 3 --seconds 150 --want-death)
  set_tests_properties(SoakShort PROPERTIES ENVIRONMENT "SOAK_BUILD=${CMAKE_BINARY_DIR}"
    TIMEOUT 300)
endif()
