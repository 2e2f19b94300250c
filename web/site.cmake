# The site, assembled in ${CMAKE_BINARY_DIR}/site/ by the target `site`
# (`cmake --build --preset web --target site`, which scripts/web runs): the
# two WebAssembly modules, the pages, their stylesheet and scripts (the
# modules bundled by esbuild), the favicon and the app's manifest and icons
# (rendered by the packaging's icon tool, built for this machine), and the
# service worker that keeps the site offline, named by a hash of the site's
# files. A file the site holds is named in site_files, from which the
# worker's list comes.
find_program(ESBUILD esbuild REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
set(site_files)

# The modules the programs' and the pictures' links write into site/.
list(APPEND site_files programs.js programs.wasm pictures.js pictures.wasm)
# The program's WebAssembly shrunk further: wasm-opt at -Oz, run again until
# it finds nothing more (emcc's own pass stops after one); and its
# JavaScript minified further: emcc leaves its local names
# whole (its closure step needs a compiler Debian does not package).
find_program(WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET programs POST_BUILD
  COMMAND ${WASM_OPT} -Oz --converge programs.wasm -o programs.wasm
  COMMAND ${ESBUILD} programs.js --minify --target=es2020 --log-level=warning --allow-overwrite
          --outfile=programs.js
  WORKING_DIRECTORY ${site}
  VERBATIM)

# The stylesheet, minified.
add_custom_command(OUTPUT ${site}/page.css
  COMMAND ${ESBUILD} page.css --minify --log-level=warning --outfile=${site}/page.css
  DEPENDS page.css
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  VERBATIM)
list(APPEND site_files page.css)

# Files of the source tree the site holds as they are: the landing page,
# the manifest, the landing page's pictures of the programs, as the README
# shows them, and the example ship shipdemo's page puts in drive C: on a
# first visit.
foreach(source web/index.html web/manifest.webmanifest docs/editor.png docs/demo.png docs/SHIP.SPT)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${site}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${site}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND site_files ${name})
endforeach()

# A page of each program, from one template.
foreach(program spredit shipdemo)
  add_custom_command(OUTPUT ${site}/${program}.html
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/program.html
            -DOUTPUT=${site}/${program}.html -P ${CMAKE_CURRENT_SOURCE_DIR}/program_page.cmake
    DEPENDS program.html program_page.cmake
    VERBATIM)
  list(APPEND site_files ${program}.html)
endforeach()

# The favicon and the app's icons: the project's icon, rendered by the
# packaging's tool, built for this machine in a native tree of its own.
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
set(render_icon ${host_tools}/packaging/render_icon)
if(CMAKE_GENERATOR MATCHES "Make")
  set(host_tools_build $(MAKE) render_icon)   # shares the build's jobs
else()
  set(host_tools_build ${CMAKE_COMMAND} --build . --target render_icon)
endif()
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
  BUILD_COMMAND ${host_tools_build}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${render_icon}
  INSTALL_COMMAND "")
set(icon_sprite ${PROJECT_SOURCE_DIR}/docs/SHIP.SPT)
foreach(icon "icon.png 32" "icons/spredit-192.png 192" "icons/spredit-512.png 512")
  separate_arguments(icon)
  list(GET icon 0 name)
  list(GET icon 1 size)
  get_filename_component(folder ${site}/${name} DIRECTORY)
  add_custom_command(OUTPUT ${site}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${render_icon} ${icon_sprite} ${size} ${site}/${name}
    DEPENDS host_tools ${render_icon} ${icon_sprite}
    VERBATIM)
  list(APPEND site_files ${name})
endforeach()

# The page's modules bundled and minified: each module a page loads itself
# (page/page.js for the program's loader, any other a page names in a script
# tag) becomes one file with all it imports, the web backend's modules in
# backends/web/page/ among them: one request instead of one a module, and
# half the bytes.
file(GLOB site_pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.html)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${site_pages})
set(page_entries page/page.js)
foreach(page IN LISTS site_pages)
  file(STRINGS ${page} tags REGEX "src=\"page/[a-z_]*\\.js\"")
  foreach(tag IN LISTS tags)
    string(REGEX MATCHALL "src=\"page/[a-z_]*\\.js\"" sources "${tag}")
    foreach(source IN LISTS sources)
      string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" entry "${source}")
      list(APPEND page_entries ${entry})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES page_entries)
file(GLOB_RECURSE page_modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/page/*.js
     ${PROJECT_SOURCE_DIR}/backends/web/page/*.js)
set(bundles)
set(bundle_entries)
foreach(entry IN LISTS page_entries)
  list(APPEND bundles ${site}/${entry})
  list(APPEND bundle_entries web/${entry})
  list(APPEND site_files ${entry})
endforeach()
add_custom_command(OUTPUT ${bundles}
  COMMAND ${ESBUILD} ${bundle_entries} --bundle --minify --format=esm --target=es2020 --log-level=warning
          --outbase=web/page --outdir=${site}/page
  DEPENDS ${page_modules}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

# The service worker keeps every file of the site; its cache is named by
# their hash, so that a new build's worker replaces the old one's files.
list(SORT site_files)
set(site_outputs)
foreach(name IN LISTS site_files)
  list(APPEND site_outputs ${site}/${name})
endforeach()
add_custom_command(OUTPUT ${site}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${site_files}" -DESBUILD=${ESBUILD}
          -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/service_worker.js -P ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.cmake
  DEPENDS ${site_outputs} programs pictures service_worker.js service_worker.cmake
  VERBATIM)
add_custom_target(site ALL DEPENDS ${site}/service_worker.js)
