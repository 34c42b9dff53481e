# Build time: the outside headers nearly every file includes (the standard library, SDL; GoogleTest,
# Google Benchmark and nlohmann/json for the test programs) are parsed once per target instead of once
# per file. That halves the compile time of a small file, and most of ours are small. Only outside
# headers: every file still includes what it uses, so -DVOLTREX_PCH=OFF builds the same program.
option(VOLTREX_PCH "Precompile the common outside headers" ON)

set(VOLTREX_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <typeindex>
  <unordered_map> <utility> <variant> <vector> <SDL.h>)

# voltrex_precompile(TARGET [FROM OTHER] [HEADERS ...]): TARGET gets the common headers (plus
# HEADERS), or reuses OTHER's precompiled set, which needs the same compiler flags as OTHER.
function(voltrex_precompile target)
  if(NOT VOLTREX_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM" "HEADERS")
  # GCC 12 no longer treats precompiled standard headers as system headers for its optimizer's
  # -Warray-bounds, and misreports std::string's inlined copies there (`std::string(a) + b`). The
  # clang builds (web, fuzz) and -DVOLTREX_PCH=OFF keep the check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds)
  endif()
  if(arg_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${VOLTREX_PCH_HEADERS} ${arg_HEADERS})
  endif()
endfunction()
