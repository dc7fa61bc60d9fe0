# The end-to-end tests run the game binary too.
if(TARGET test_e2e)
  target_compile_definitions(test_e2e PRIVATE SOUL_GAME_BINARY="$<TARGET_FILE:soul-arcade>")
  add_dependencies(test_e2e soul-arcade)
endif()
