# LLVM's linker where the compiler can use it: the tree links some forty
# programs, each with the whole engine and game, and lld does it in a fraction
# of the time of the default linker. Emscripten brings its own.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld BL_HAVE_LLD)
  if(BL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
