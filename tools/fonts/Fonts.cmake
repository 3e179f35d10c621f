# The game's fonts, subset to the characters its texts use (tools/fonts/subset_fonts.py, with
# Debian's python3-fonttools), into <build>/fonts: the desktop game reads them there, the browser
# build packs them at /fonts. Rebuilt when a data file or a source holding texts changes; the tool
# itself does nothing when the characters are unchanged.
set(FD_FONT_BUILD_DIR "${CMAKE_BINARY_DIR}/fonts")
if(EMSCRIPTEN)
  set(FD_FONT_DIR "/fonts")
else()
  set(FD_FONT_DIR "${FD_FONT_BUILD_DIR}")
endif()
file(GLOB_RECURSE fd_font_text_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h"
  "${CMAKE_SOURCE_DIR}/tools/sprites/*.cpp")
set(fd_font_files
  "${FD_FONT_BUILD_DIR}/DejaVuSans.ttf" "${FD_FONT_BUILD_DIR}/DejaVuSans-Bold.ttf"
  "${FD_FONT_BUILD_DIR}/NotoSansCJKjp-Regular.otf" "${FD_FONT_BUILD_DIR}/NotoSansCJKjp-Bold.otf")
add_custom_command(OUTPUT "${FD_FONT_BUILD_DIR}/characters.txt" ${fd_font_files}
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py" --repo "${CMAKE_SOURCE_DIR}" --out "${FD_FONT_BUILD_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${FD_FONT_BUILD_DIR}/characters.txt" ${fd_font_files}
  DEPENDS ${fd_font_text_sources} "${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py"
  COMMENT "Subsetting the fonts to the game's characters"
  VERBATIM)
add_custom_target(fd_fonts ALL DEPENDS "${FD_FONT_BUILD_DIR}/characters.txt")
