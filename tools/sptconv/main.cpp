#include <iostream>
#include <string>
#include <vector>

#include "tools/sptconv/sptconv.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return sptconv::run_sptconv(arguments, std::cout, std::cerr);
}
