# fd_debian_source(VAR PACKAGE): fetches one of Debian's source packages at configure time (once per
# checkout, into build/debian-src, shared by every preset) and sets VAR to its unpacked folder.
set(FD_DEBIAN_SOURCE_ROOT "${CMAKE_SOURCE_DIR}/build/debian-src" CACHE PATH "Where Debian's source packages are unpacked")
function(fd_debian_source var pkg)
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/tools/deps/debian_source.sh" "${pkg}" "${FD_DEBIAN_SOURCE_ROOT}"
                  OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "Could not fetch Debian's source package ${pkg} (tools/deps/debian_source.sh)")
  endif()
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()
