# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(bl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                         -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter)
  # gcc 12 reports overlapping copies inside std::string's "literal" + string
  # that cannot happen, at whichever of the tree's many such concatenations its
  # inliner reaches (a known false positive of that version); newer compilers
  # keep the check.
  target_compile_options(${target} PRIVATE
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
  if(BL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every .cpp under the given directories (relative to the calling CMakeLists).
function(bl_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
