# The browser build: the linked game in build/web/game (its script, WebAssembly and the packed data:
# the assets folder, and the subset fonts at /fonts, at the paths the game reads them from; the
# headless run under node starts there), and what a web host serves in build/web/dist
# (tools/web/package.mjs: content-hashed names, compressed copies, the page, manifest, service worker).
set(FD_WEB_GAME "${CMAKE_BINARY_DIR}/game")
set(FD_WEB_DIST "${CMAKE_BINARY_DIR}/dist")
# (The home-screen icons are the page's, not the game's.)
set(packed "SHELL:--preload-file ${FD_SOURCE_ASSETS}@${FD_ASSET_DIR}" "SHELL:--preload-file ${FD_FONT_BUILD_DIR}@${FD_FONT_DIR}"
  "SHELL:--exclude-file */app_icon_*" "SHELL:--exclude-file */characters.txt")
# The assets of the later bundles (lazy_assets.json) are left out of the first download.
file(READ "${CMAKE_CURRENT_LIST_DIR}/lazy_assets.json" lazy_json)
string(JSON bundle_count LENGTH "${lazy_json}" bundles)
math(EXPR last_bundle "${bundle_count} - 1")
foreach(b RANGE ${last_bundle})
  string(JSON bundle MEMBER "${lazy_json}" bundles ${b})
  string(JSON pattern_count LENGTH "${lazy_json}" bundles ${bundle})
  math(EXPR last_pattern "${pattern_count} - 1")
  foreach(p RANGE ${last_pattern})
    string(JSON pattern GET "${lazy_json}" bundles ${bundle} ${p})
    # (A leading * that matches nothing where the link runs keeps the shell from expanding it.)
    list(APPEND packed "SHELL:--exclude-file */assets/${pattern}")
  endforeach()
endforeach()
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${FD_SOURCE_ASSETS}/*")
list(APPEND asset_files ${fd_font_files})
add_dependencies(flingdoll fd_fonts)

set_target_properties(flingdoll PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${FD_WEB_GAME}"
  LINK_DEPENDS "${asset_files};${CMAKE_CURRENT_LIST_DIR}/node_host.pre.js;${CMAKE_CURRENT_LIST_DIR}/bundle.pre.js;${CMAKE_CURRENT_LIST_DIR}/lazy_assets.json;${CMAKE_SOURCE_DIR}/src/platform/storage/web/persistent_storage.pre.js")
target_link_options(flingdoll PRIVATE
  ${packed}
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node_host.pre.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/bundle.pre.js"
  -lnodefs.js
  -Oz
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_fd_dump,_fd_frame_work_ms,_fd_game_frames,_fd_pause"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,FS"
  -sEXIT_RUNTIME=1)
set(package "${CMAKE_SOURCE_DIR}/tools/web/package.mjs")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/dist.stamp"
  COMMAND node "${package}" "${FD_WEB_GAME}" "${CMAKE_CURRENT_LIST_DIR}" "${FD_SOURCE_ASSETS}" "${FD_WEB_DIST}"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/dist.stamp"
  DEPENDS flingdoll "${package}" "${CMAKE_CURRENT_LIST_DIR}/index.html" "${CMAKE_CURRENT_LIST_DIR}/sw.js" ${asset_files}
  COMMENT "Packaging the web build into ${FD_WEB_DIST}"
  VERBATIM)
add_custom_target(fd_web_page ALL DEPENDS "${CMAKE_BINARY_DIR}/dist.stamp")
