# The site's service worker: TEMPLATE (web/service_worker.js) with @BUILD@
# replaced by the build's name, the first 16 hex digits of the SHA-256 of
# the files' sums (as `sha256sum FILES | sha256sum` gives it), and @SUMS@ by
# the files it keeps, each with the first 16 hex digits of its SHA-256 (by
# which the worker knows its build's files): "./" (index.html) and FILES,
# the site's files relative to SITE in byte order. The worker is minified
# by ESBUILD. A file in SITE that FILES does not name is left from
# an older build and goes, so the folder holds what the worker keeps.
# Run by the site's build (site.cmake).
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE present RELATIVE ${SITE} ${SITE}/*)
foreach(name IN LISTS present)
  if(NOT name IN_LIST FILES AND NOT name STREQUAL "service_worker.js")
    file(REMOVE ${SITE}/${name})
  endif()
endforeach()

list(SORT FILES)
set(sums "")
file(SHA256 ${SITE}/index.html landing)
string(SUBSTRING ${landing} 0 16 landing)
set(sums_by_name "\"./\": \"${landing}\"")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
  string(SUBSTRING ${sum} 0 16 short)
  string(APPEND sums_by_name ", \"${name}\": \"${short}\"")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 build)

file(READ ${TEMPLATE} worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@SUMS@" "${sums_by_name}" worker "${worker}")
file(WRITE ${SITE}/service_worker.js "${worker}")
execute_process(COMMAND ${ESBUILD} ${SITE}/service_worker.js --minify --target=es2020 --log-level=warning
                        --allow-overwrite --outfile=${SITE}/service_worker.js
                COMMAND_ERROR_IS_FATAL ANY)
