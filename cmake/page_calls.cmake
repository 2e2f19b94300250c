# The functions of a WebAssembly module that the page calls, read from the
# tables that name each of them once (backends/web/page_calls.h,
# web/page_calls.h, web/picture_calls.h (the transfer module's); an entry starts with
# "CALL(pageName, result, function," on one line):
#
#   page_calls(<target> RUNTIME <function>... TABLES <header>...)
#
# exports every function the tables name, and the runtime's own (RUNTIME:
# _malloc, ...), and gives the module a script, run before its own, that
# puts each table's function at Module.calls.<pageName>.
function(page_calls target)
  cmake_parse_arguments(PARSE_ARGV 1 calls "" "" "RUNTIME;TABLES")
  set(exports ${calls_RUNTIME})
  set(entries)
  foreach(header ${calls_TABLES})
    file(READ ${header} table)
    string(REGEX MATCHALL "[ \t]CALL\\([A-Za-z]+, *[^,]+, *[a-z_]+," found "${table}")
    if(NOT found)
      message(FATAL_ERROR "${header} names no function the page calls")
    endif()
    foreach(entry ${found})
      string(REGEX MATCH "CALL\\(([A-Za-z]+), *[^,]+, *([a-z_]+)," matched "${entry}")
      list(APPEND exports _${CMAKE_MATCH_2})
      list(APPEND entries "    ${CMAKE_MATCH_1}: (...values) => Module[\"_${CMAKE_MATCH_2}\"](...values),")
    endforeach()
  endforeach()
  list(JOIN entries "\n" body)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_calls.js)
  file(GENERATE OUTPUT ${script} CONTENT
       "// The functions the page calls, by the page's names (made by the build from the tables).\nModule[\"calls\"] = {\n${body}\n};\n")
  list(JOIN exports "," export_list)
  target_link_options(${target} PRIVATE "-sEXPORTED_FUNCTIONS=${export_list}" "SHELL:--pre-js ${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script} ${calls_TABLES})
endfunction()
