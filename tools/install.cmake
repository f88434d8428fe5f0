# Desktop installation: `cmake --install` puts the program, its content, the sounds and words the build
# made, the pictures the content names, a menu entry and an icon in the usual places under the prefix.
# The installed program finds its content beside itself, in ../share/tapland.

include(GNUInstallDirs)

set(TAPLAND_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/tapland)

install(TARGETS tapland RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The content as the program reads it; the word table only feeds the build.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${TAPLAND_INSTALL_DATA}/content
        PATTERN CMakeLists.txt EXCLUDE
        PATTERN words.json EXCLUDE)
# Without espeak-ng the build has no words, and the game runs without them.
install(DIRECTORY ${TAPLAND_GENERATED_CONTENT_DIR}/Sounds ${TAPLAND_GENERATED_CONTENT_DIR}/Talks
                  ${TAPLAND_GENERATED_CONTENT_DIR}/Tiles
        DESTINATION ${TAPLAND_INSTALL_DATA}/generated OPTIONAL)

# Only the Twemoji pictures that content/sprites.json names, from the npm package.
set(twemoji_dir ${PROJECT_SOURCE_DIR}/node_modules/@twemoji/svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sprites.json)
file(READ ${PROJECT_SOURCE_DIR}/content/sprites.json sprites)
string(JSON sprite_count LENGTH "${sprites}")
set(pictures "")
if(sprite_count GREATER 0)
  math(EXPR last "${sprite_count} - 1")
  foreach(index RANGE ${last})
    string(JSON name MEMBER "${sprites}" ${index})
    string(JSON code ERROR_VARIABLE no_code GET "${sprites}" ${name} twemoji)
    if(NOT no_code AND code MATCHES "^[0-9a-f-]+$")
      list(APPEND pictures ${twemoji_dir}/${code}.svg)
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES pictures)
# A checkout without the npm pictures installs without them; the game draws stand-ins.
foreach(picture ${pictures})
  install(FILES ${picture} DESTINATION ${TAPLAND_INSTALL_DATA}/twemoji OPTIONAL)
endforeach()

# The menu entry and its icon, named by the program's package id.
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/org.tapland.tapland.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/org.tapland.tapland.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
