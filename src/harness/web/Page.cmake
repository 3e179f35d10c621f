# The browser build's output, build/web/dist: the page, its script and WebAssembly, and the packed
# data (the assets folder, and the subset fonts at /fonts) at the paths the game reads them from.
set(FD_WEB_DIST "${CMAKE_BINARY_DIR}/dist")
set(packed "SHELL:--preload-file ${FD_SOURCE_ASSETS}@${FD_ASSET_DIR}" "SHELL:--preload-file ${FD_FONT_BUILD_DIR}@${FD_FONT_DIR}")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${FD_SOURCE_ASSETS}/*")
list(APPEND asset_files ${fd_font_files})
add_dependencies(flingdoll fd_fonts)

set_target_properties(flingdoll PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${FD_WEB_DIST}"
  LINK_DEPENDS "${asset_files};${CMAKE_CURRENT_LIST_DIR}/node_host.pre.js")
target_link_options(flingdoll PRIVATE
  ${packed}
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node_host.pre.js"
  -lnodefs.js
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_fd_dump,_fd_frame_work_ms"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,FS"
  -sEXIT_RUNTIME=1)
add_custom_command(OUTPUT "${FD_WEB_DIST}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_LIST_DIR}/index.html" "${FD_WEB_DIST}/index.html"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/index.html")
add_custom_target(fd_web_page ALL DEPENDS "${FD_WEB_DIST}/index.html")
