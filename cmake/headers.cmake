# Each directory of the tree offers its headers to the targets that link it,
# and nothing else: a target sees "<dir>/..." for its own directory and for
# the libraries it links, so a layer cannot include a layer above it.
#
#   offer_headers(<target> <PUBLIC|PRIVATE> <dir>)
#
# makes <build>/headers/<name>/<dir> a link to the source directory and puts
# <build>/headers/<name> on the target's include path (<name>: <dir> with
# "_" for "/").
function(offer_headers target scope dir)
  string(REPLACE "/" "_" name ${dir})
  set(root ${CMAKE_BINARY_DIR}/headers/${name})
  set(link ${root}/${dir})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
