# The program tests run the game binary itself.
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE SOUL_GAME_BINARY="$<TARGET_FILE:soul-arcade>")
  add_dependencies(test_app soul-arcade)
  # To look at the game's window on a bare X server of the test's own.
  find_package(X11 REQUIRED)
  target_link_libraries(test_app PRIVATE X11::X11)
endif()
