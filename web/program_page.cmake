# A program's page: TEMPLATE (web/program.html) with @PROGRAM@ replaced by
# PROGRAM, written to OUTPUT. Run by the site's build (site.cmake).
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
string(REPLACE "@PROGRAM@" "${PROGRAM}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
