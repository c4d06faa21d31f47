# The browser build (emcmake): the libraries the desktop finds as Debian
# packages come from folders scripts/web prepares, since emscripten's sysroot
# must not see the system's headers.
set(BL_WEB_INCLUDE "" CACHE PATH "Folder holding nlohmann/ and stb/ headers for the browser build")
set(BL_SQLITE_SOURCE "" CACHE PATH "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${BL_WEB_INCLUDE}/nlohmann/json.hpp" OR NOT EXISTS "${BL_SQLITE_SOURCE}/sqlite3.c")
  message(FATAL_ERROR "the browser build needs BL_WEB_INCLUDE and BL_SQLITE_SOURCE (scripts/web sets them)")
endif()

# One thread, no extensions; the store's file locking is the in-memory file system's.
add_library(sqlite3_web STATIC "${BL_SQLITE_SOURCE}/sqlite3.c")
target_include_directories(sqlite3_web SYSTEM PUBLIC "${BL_SQLITE_SOURCE}")
target_compile_definitions(sqlite3_web PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
add_library(SQLite::SQLite3 ALIAS sqlite3_web)

add_library(bl_web_headers INTERFACE)
target_include_directories(bl_web_headers SYSTEM INTERFACE "${BL_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS bl_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# The game reads broken files through exceptions it catches (JSON).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
