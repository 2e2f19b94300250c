# Writes the C++ table of the 8 x 14 code page 437 font from the console-data
# PSF (version 1) fonts. Run as:
#   cmake -DBASE_FONT=... -DPATCH_FONT=... -DWORK_DIR=... -DOUTPUT=... -P generate_font.cmake
# The base font is the classic 8 x 14 set in code page order except for three
# glyphs, which are taken from the patch font.

cmake_minimum_required(VERSION 3.18)

set(glyph_height 14)
set(psf1_magic "3604")
set(psf1_header_bytes 4)
# target code -> code in the patch font
set(patched_codes 155 157 175)
set(patch_source_155 189)   # cent sign
set(patch_source_157 190)   # yen sign
set(patch_source_175 175)   # right-pointing double angle quotation mark

function(read_psf1 gz_path name out_hex)
    if(NOT EXISTS "${gz_path}")
        message(FATAL_ERROR "${gz_path} is missing: install the Debian package console-data (scripts/setup)")
    endif()
    set(raw "${WORK_DIR}/${name}.psf")
    execute_process(COMMAND gzip -dc "${gz_path}" OUTPUT_FILE "${raw}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot decompress ${gz_path} (install console-data)")
    endif()
    file(READ "${raw}" hex HEX)
    string(SUBSTRING "${hex}" 0 4 magic)
    string(SUBSTRING "${hex}" 6 2 height_hex)
    math(EXPR height "0x${height_hex}")
    if(NOT magic STREQUAL psf1_magic OR NOT height EQUAL glyph_height)
        message(FATAL_ERROR "${gz_path} is not an 8 x ${glyph_height} PSF1 font")
    endif()
    string(LENGTH "${hex}" length)
    math(EXPR needed "2 * (${psf1_header_bytes} + 256 * ${glyph_height})")
    if(length LESS needed)
        message(FATAL_ERROR "${gz_path} holds fewer than 256 glyphs")
    endif()
    set(${out_hex} "${hex}" PARENT_SCOPE)
endfunction()

function(glyph_row_list hex code out_text)
    math(EXPR start "2 * (${psf1_header_bytes} + ${code} * ${glyph_height})")
    set(text "")
    foreach(row RANGE 1 ${glyph_height})
        string(SUBSTRING "${hex}" ${start} 2 byte)
        string(APPEND text "0x${byte},")
        math(EXPR start "${start} + 2")
    endforeach()
    set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

read_psf1("${BASE_FONT}" base base_hex)
read_psf1("${PATCH_FONT}" patch patch_hex)

set(body "")
foreach(code RANGE 0 255)
    if(code IN_LIST patched_codes)
        glyph_row_list("${patch_hex}" ${patch_source_${code}} rows)
    else()
        glyph_row_list("${base_hex}" ${code} rows)
    endif()
    string(APPEND body "    {{${rows}}},\n")
endforeach()

file(WRITE "${OUTPUT}.tmp" "// Generated from the console-data fonts; do not edit.
#include \"console/font.h\"

namespace console {
namespace {
const std::array<Glyph, 256> font_table = {{
${body}}};
}  // namespace

const Glyph& glyph(std::uint8_t code) { return font_table[code]; }

}  // namespace console
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
