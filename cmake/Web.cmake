# The browser build, configured by scripts/web.sh with emscripten's CMake wrapper:
#   voltrex.html/.js/.wasm/.data  the page, its program and its font, in the build folder;
#   voltrex_node.js/.wasm         the same program linked for node, for the native/web comparison.
# The C libraries come from VOLTREX_WEB_PREFIX (scripts/web-libs.sh builds them from Debian's
# sources); nlohmann/json is header-only and used from the Debian package as it is.
set(VOLTREX_WEB_PREFIX "" CACHE PATH "Prefix with SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType, SQLite for the web")
set(VOLTREX_JSON_INCLUDE "/usr/include/nlohmann" CACHE PATH "The nlohmann folder of nlohmann-json3-dev")
# The game's face (fonts-play), carried at the path the game looks for it first; the page needs no
# fallback face, since it always has this one.
set(VOLTREX_WEB_FONT "/usr/share/fonts/truetype/play/Play-Bold.ttf" CACHE FILEPATH "The font the page carries")
if(NOT EXISTS "${VOLTREX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VOLTREX_WEB_PREFIX must name the prefix scripts/web-libs.sh built")
endif()

# Only the json folder, never the rest of the host's /usr/include.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK "${VOLTREX_JSON_INCLUDE}" "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)

# Exceptions are on (the default build ignores them); symmetric transfer between routines needs tail
# calls; libc++ 13 names its coroutine header experimental (engine/Coroutine.hpp).
# Only those tail calls, though: this compiler's WebAssembly tail call passes a struct argument by
# value (a Color, a Vec2) as a pointer to a copy in the frame the tail call has just left, so the
# callee reads whatever overwrites it (Texture::FillCircle's colour became garbage and every circle
# vanished). -fno-optimize-sibling-calls stops the ordinary ones; the routines' are required tail
# calls and stay. tests/web/compare_pictures.mjs checks drawn screens against the desktop's.
# Compiled for size: the page downloads the program, and its frames spend their time drawing, not in
# the game's code (at -Oz, libraries too, the row-110 fight keeps 60 fps and the wasm is a quarter
# smaller than at -O3).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

add_library(voltrex_web_libs INTERFACE)
target_include_directories(voltrex_web_libs SYSTEM INTERFACE
  "${VOLTREX_WEB_PREFIX}/include" "${VOLTREX_WEB_PREFIX}/include/SDL2" "${CMAKE_BINARY_DIR}/json-include")
target_link_libraries(voltrex_web_libs INTERFACE
  "${VOLTREX_WEB_PREFIX}/lib/libSDL2_ttf.a" "${VOLTREX_WEB_PREFIX}/lib/libfreetype.a"
  "${VOLTREX_WEB_PREFIX}/lib/libSDL2_mixer.a" "${VOLTREX_WEB_PREFIX}/lib/libSDL2_image.a"
  "${VOLTREX_WEB_PREFIX}/lib/libSDL2.a" "${VOLTREX_WEB_PREFIX}/lib/libsqlite3.a")

# The same sources as the desktop, with the browser's transport, window and entry point.
file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/WebCurl\\.cpp$")
add_library(voltrex_engine STATIC ${ENGINE_SOURCES})
target_include_directories(voltrex_engine PUBLIC src)
target_link_libraries(voltrex_engine PUBLIC voltrex_web_libs)
voltrex_precompile(voltrex_engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/pool/*.cpp src/battle/*.cpp src/player/*.cpp src/enemies/*.cpp
  src/screens/*.cpp src/services/*.cpp src/content/*.cpp)
add_library(voltrex_game STATIC ${GAME_SOURCES})
target_link_libraries(voltrex_game PUBLIC voltrex_engine)
voltrex_precompile(voltrex_game FROM voltrex_engine)

# The balance tool is built for the page too: --balance-report says there that it needs the desktop.
file(GLOB BALANCE_SOURCES CONFIGURE_DEPENDS src/tools/balance/*.cpp)
add_library(voltrex_balance STATIC ${BALANCE_SOURCES})
target_link_libraries(voltrex_balance PUBLIC voltrex_engine)
voltrex_precompile(voltrex_balance FROM voltrex_engine)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|IconMain|FrameLoop|SdlBackend|WebMain)\\.cpp$")
add_library(voltrex_app STATIC ${APP_SOURCES})
target_link_libraries(voltrex_app PUBLIC voltrex_game voltrex_balance)
voltrex_precompile(voltrex_app FROM voltrex_engine)

# SDL's sound resumes the page's audio after the first gesture with these two library functions;
# named in a file because a '$' does not survive the build tool's command lines.
file(WRITE "${CMAKE_BINARY_DIR}/library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(VOLTREX_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -sEXPORTED_RUNTIME_METHODS=ccall,FS
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json")

# The page. The program starts once the page has loaded it and its saves (web/shell.html).
add_executable(voltrex src/app/WebMain.cpp)
target_link_libraries(voltrex PRIVATE voltrex_app)
set_target_properties(voltrex PROPERTIES SUFFIX ".html")
# Linking optimizes the whole program once more, for size too.
target_link_options(voltrex PRIVATE ${VOLTREX_WEB_LINK} -Oz -lidbfs.js -sENVIRONMENT=web -sMINIFY_HTML=0
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--preload-file=${VOLTREX_WEB_FONT}@/usr/share/fonts/truetype/play/Play-Bold.ttf")
set_property(TARGET voltrex APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")

# The same program for node, on the machine's own files, exiting with the game's exit code.
add_executable(voltrex_node src/app/WebMain.cpp)
target_link_libraries(voltrex_node PRIVATE voltrex_app)
# A test tool: its objects are optimized already, the light link (-O1) takes seconds instead of a minute.
target_link_options(voltrex_node PRIVATE ${VOLTREX_WEB_LINK} -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The shared web-request cases on the browser's fetch (tests/web/WebCasesMain.cpp), run by the
# browser test in a page of their own.
add_executable(web_request_cases tests/web/WebCasesMain.cpp)
target_include_directories(web_request_cases PRIVATE tests/engine)
target_link_libraries(web_request_cases PRIVATE voltrex_engine)
target_link_options(web_request_cases PRIVATE -O1 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sENVIRONMENT=web)

# ------------------------------------------------------------------ the installable web app
# Beside the page: the web app manifest, its icons (painted by voltrex_icon, run under node), a
# service worker that keeps the game for offline starts (web/sw.js.in, its cache named by the version
# and the build), the page again as index.html, the screenshots the AppStream metainfo points to,
# and the licences of everything the page carries. site-files.txt lists what a static host needs;
# scripts/package.sh zips exactly that.
add_executable(voltrex_icon src/app/IconMain.cpp)
target_link_libraries(voltrex_icon PRIVATE voltrex_game)
target_link_options(voltrex_icon PRIVATE -O1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
find_program(VOLTREX_NODE NAMES node nodejs REQUIRED)

set(site "${CMAKE_BINARY_DIR}")
set(site_made "")
function(voltrex_web_icon png size)  # ARGN: more of voltrex_icon's arguments
  add_custom_command(OUTPUT "${site}/${png}"
    COMMAND "${VOLTREX_NODE}" --no-experimental-fetch "$<TARGET_FILE:voltrex_icon>" ${size} "${site}/${png}" ${ARGN}
    DEPENDS voltrex_icon VERBATIM)
endfunction()
voltrex_web_icon(icon-192.png 192)
voltrex_web_icon(icon-512.png 512)
voltrex_web_icon(icon-maskable-512.png 512 --maskable)
list(APPEND site_made "${site}/icon-192.png" "${site}/icon-512.png" "${site}/icon-maskable-512.png")
configure_file(web/manifest.webmanifest.in "${site}/manifest.webmanifest" @ONLY)
# The page again as index.html, for hosts that open that by default.
add_custom_command(OUTPUT "${site}/index.html"
  COMMAND "${CMAKE_COMMAND}" -E copy "${site}/voltrex.html" "${site}/index.html"
  DEPENDS voltrex VERBATIM)

# The screenshots the metainfo names (packaging/voltrex.metainfo.xml.in), from the gallery.
file(STRINGS packaging/voltrex.metainfo.xml.in shot_lines REGEX "screenshots/[a-z0-9-]+\\.png")
set(screenshots "")
foreach(line ${shot_lines})
  string(REGEX MATCH "screenshots/[a-z0-9-]+\\.png" shot "${line}")
  add_custom_command(OUTPUT "${site}/${shot}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/docs/${shot}" "${site}/${shot}"
    DEPENDS "${CMAKE_SOURCE_DIR}/docs/${shot}" VERBATIM)
  list(APPEND screenshots "${shot}")
  list(APPEND site_made "${site}/${shot}")
endforeach()

# The game's own licence, then those of what the page carries: the font and the libraries compiled
# into it (their Debian packages' copyright files; the libraries were built from those sources).
set(notices "Voltrex=${CMAKE_SOURCE_DIR}/LICENSE")
foreach(pkg fonts-play libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfreetype6 libsdl2-image-2.0-0
    libsdl2-mixer-2.0-0 libsqlite3-0 nlohmann-json3-dev)
  list(APPEND notices "${pkg}=/usr/share/doc/${pkg}/copyright")
endforeach()

# The page's files the service worker keeps; the worker and the list come last, keyed by them all.
set(precache index.html voltrex.html voltrex.js voltrex.wasm voltrex.data manifest.webmanifest icon-192.png
  icon-512.png icon-maskable-512.png)
add_custom_command(OUTPUT "${site}/sw.js" "${site}/site-files.txt" "${site}/LICENSES.txt"
  COMMAND "${CMAKE_COMMAND}" "-DDIR=${site}" "-DVERSION=${PROJECT_VERSION}"
    "-DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in" "-DPRECACHE=${precache}" "-DEXTRA=${screenshots}"
    "-DNOTICES=${notices}" -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  DEPENDS voltrex ${site_made} "${site}/manifest.webmanifest" "${site}/index.html" web/sw.js.in
    cmake/WebSite.cmake LICENSE VERBATIM)
add_custom_target(voltrex_site ALL DEPENDS "${site}/sw.js")
