# Where `cmake --install` puts the game: the program among the desktop's games, its baked content in the shared data
# of games, and a menu entry with its icon where desktops look for them.

set(GORVLAND_PROGRAM_DIR games CACHE STRING "Where the program goes, below the prefix")
set(GORVLAND_DATA_DIR share/games/gorvland CACHE STRING "Where the baked content goes, below the prefix")

# The program finds its content by this path from its own folder, so that the installed tree can be moved whole.
cmake_path(RELATIVE_PATH GORVLAND_DATA_DIR BASE_DIRECTORY ${GORVLAND_PROGRAM_DIR} OUTPUT_VARIABLE data_from_program)
set_property(SOURCE src/launcher/Application.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             GORVLAND_INSTALLED_DATA="${data_from_program}/data")

install(TARGETS gorvland RUNTIME DESTINATION ${GORVLAND_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION ${GORVLAND_DATA_DIR})

# The menu entry names the program by where it is installed, which only the install step knows (`--prefix`).
set(desktop_in ${PROJECT_SOURCE_DIR}/cmake/desktop/gorvland.desktop.in)
install(CODE "
    set(GORVLAND_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${GORVLAND_PROGRAM_DIR}/gorvland\")
    configure_file(\"${desktop_in}\" \"${PROJECT_BINARY_DIR}/gorvland.desktop\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/gorvland.desktop DESTINATION share/applications)
install(FILES data/textures/App/icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME gorvland.svg)
install(FILES ${PROJECT_BINARY_DIR}/data/App/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME gorvland.png)
