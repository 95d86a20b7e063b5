# Run after the page is linked (cmake -P): copies the manifest and the icons into the site and
# writes sw.js with the list of the site's files and a hash of their contents, so each build's
# cache has its own name.
#   cmake -DSITE=<site> -DSOURCE=<web folder> -P ServiceWorker.cmake
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${SOURCE}/icons DESTINATION ${SITE})
set(files index.html hexsnake.js hexsnake.wasm hexsnake.data manifest.webmanifest
          icons/icon-192.png icons/icon-512.png)
set(hashes "")
set(listed "'./'")
foreach(name ${files})
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "ServiceWorker.cmake: ${SITE}/${name} is missing")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
  if(NOT name STREQUAL "index.html")
    string(APPEND listed ", '${name}'")
  endif()
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING ${build_hash} 0 16 build_hash)
file(READ ${SOURCE}/sw.js worker)
string(REPLACE "@BUILD_HASH@" "${build_hash}" worker "${worker}")
string(REPLACE "@BUILD_FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
# Only a changed worker is written: the browser compares it byte for byte.
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
