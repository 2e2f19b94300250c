/*
 * Passes the arguments after the program name to run_sptconv and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/sptconv/sptconv.h"

int main(int argc, char** argv) { return sptconv::run_sptconv({argv + 1, argv + argc}, std::cout, std::cerr); }
