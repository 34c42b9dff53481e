# The last step of the browser build (cmake/Web.cmake), after the page and its files are made:
#   sw.js           web/sw.js.in with the files to keep and its cache's name: the version and a hash
#                   of those files, so every build that changes any of them is a new cache
#   LICENSES.txt    the notices NOTICES names ("Name=file"), one after the other
#   site-files.txt  what a static host needs, one a line: PRECACHE, EXTRA, sw.js, LICENSES.txt
#   cmake -DDIR=... -DVERSION=... -DTEMPLATE=... -DPRECACHE=a;b -DEXTRA=c;d -DNOTICES=... -P WebSite.cmake
foreach(var DIR VERSION TEMPLATE PRECACHE NOTICES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebSite.cmake needs -D${var}=...")
  endif()
endforeach()

set(hashes "")
set(files_js "")
foreach(file ${PRECACHE})
  if(NOT EXISTS "${DIR}/${file}")
    message(FATAL_ERROR "WebSite.cmake: ${DIR}/${file} is missing")
  endif()
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND files_js "  '${file}',\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 12 build)
set(VOLTREX_CACHE "voltrex-${VERSION}-${build}")
set(VOLTREX_FILES "${files_js}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)

set(text "")
foreach(notice ${NOTICES})
  string(FIND "${notice}" "=" at)
  string(SUBSTRING "${notice}" 0 ${at} name)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${notice}" ${at} -1 path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "WebSite.cmake: the notice of ${name} (${path}) is missing")
  endif()
  file(READ "${path}" body)
  string(APPEND text "==============================================================================\n"
    "${name}\n==============================================================================\n\n${body}\n")
endforeach()
file(WRITE "${DIR}/LICENSES.txt" "Voltrex for the web: the licences of the game and of what its page carries\n(the DejaVu font, and the libraries compiled into voltrex.wasm).\n\n${text}")

set(list "")
foreach(file ${PRECACHE} ${EXTRA} sw.js LICENSES.txt)
  string(APPEND list "${file}\n")
endforeach()
file(WRITE "${DIR}/site-files.txt" "${list}")
