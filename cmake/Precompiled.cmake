# Build time: the outside headers nearly every file includes (the standard library, SDL; GoogleTest,
# GMock and nlohmann/json for the tests) are parsed once per target instead of once per file. That
# halves the compile time of a small file, and most of ours are small. Only outside headers: every
# file still includes what it uses, so -DVOLTREX_PCH=OFF builds the same program.
option(VOLTREX_PCH "Precompile the common outside headers" ON)

set(VOLTREX_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <typeindex>
  <unordered_map> <utility> <variant> <vector> <SDL.h>)

# GCC 12 misreports -Warray-bounds and -Wstringop-overflow inside std::string's inlined copies
# (`std::string(a) + b`) when the standard headers come precompiled into optimized code. There the
# game's libraries are built without the set, so every warning about the game's code stays; the test
# programs keep it and go without those two warnings in their own code. Unoptimized builds (the
# sanitizer build) and the clang builds (web, fuzz) use the set everywhere with every warning.
set(VOLTREX_PCH_MISREPORTS OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(VOLTREX_PCH_MISREPORTS ON)
endif()

# voltrex_precompile(TARGET [TESTS] [FROM OTHER] [HEADERS ...]): TARGET gets the common headers (plus
# HEADERS), or reuses OTHER's precompiled set (the same compiler flags as OTHER). TESTS: a test
# program, which keeps the set where GCC misreports (above).
function(voltrex_precompile target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TESTS" "FROM" "HEADERS")
  if(NOT VOLTREX_PCH)
    return()
  endif()
  if(VOLTREX_PCH_MISREPORTS)
    if(NOT arg_TESTS)
      return()
    endif()
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  if(arg_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${VOLTREX_PCH_HEADERS} ${arg_HEADERS})
  endif()
endfunction()
