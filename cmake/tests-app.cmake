# The program tests run the game binary itself.
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE SOUL_GAME_BINARY="$<TARGET_FILE:soul-arcade>")
  add_dependencies(test_app soul-arcade)
endif()
